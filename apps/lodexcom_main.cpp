// LODEXCOM: the commission disbursement of an agent's sales.

#include "commissions/lodexcom.h"
#include "lodexcom_commands.h"
#include "program_main.h"

int main(int argc, char** argv) {
    return lodex::programMain(argc, argv, {"LODEXCOM", lodex::runLodexcomCommand, lodex::runLodexcom});
}
