/*
 * Routes screen, console, printer and settings through the installed program. When none is
 * installed, a process-wide static one is used.
 */
#include "toolkit/program.h"

namespace lodex {

namespace {

Program& processProgram() {
    static Program p;
    return p;
}

// Null until installProgram sets it; program() then uses it.
Program* running = nullptr;

}  // namespace

void installProgram(Program* p) { running = p; }

Program& program() { return running ? *running : processProgram(); }

Screen& screen() { return program().screen; }
Console& console() { return *program().console; }
SharedSettings& shared() { return program().shared; }

PrinterDevice& printer() {
    // A program without its own printer uses environmentPrinter().
    if (PrinterDevice* p = program().printer) return *p;
    return environmentPrinter();
}

void setConsole(Console* c) { program().console = c; }
void setPrinter(PrinterDevice* p) { program().printer = p; }

void presentIfDue() { console().presentIfDue(screen()); }

}  // namespace lodex
