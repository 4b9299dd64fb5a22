// LODEXCOM: the commission disbursement of an agent's sales.

#include "commissions/lodexcom.h"
#include "program_main.h"

int main(int argc, char** argv) {
    return lodex::programMain(argc, argv,
                              {"LODEXCOM", "Commission disbursement of an agent's sales, browsed by seller.",
                               lodex::runLodexcom});
}
