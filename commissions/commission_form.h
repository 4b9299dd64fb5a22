#pragma once
// The commission form: the 24 input fields of the record buffer edited one
// after another on the commission screen, each checked and stored as soon as
// it is left, with the disbursement worked out again after every field.

namespace lodex {

// Runs the form over the record buffer of the program-wide state. Returns
// exitcode::Esc (the caller writes nothing) or exitcode::F10 (the record is
// worked out and ready to be written).
int runCommissionForm();

}  // namespace lodex
