// LODEX: the client database and mortgage analysis.

#include "clients/lodex.h"
#include "lodex_commands.h"
#include "program_main.h"

int main(int argc, char** argv) {
    return lodex::programMain(argc, argv, {"LODEX", lodex::runLodexCommand, lodex::runLodex});
}
