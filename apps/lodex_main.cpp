// LODEX: the client database and mortgage analysis.

#include "clients/lodex.h"
#include "program_main.h"

int main(int argc, char** argv) {
    return lodex::programMain(argc, argv,
                              {"LODEX", "Client database, mortgage payment, qualification and amortization.",
                               lodex::runLodex});
}
