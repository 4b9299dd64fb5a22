#pragma once
// The commission form: the 24 input fields of the record buffer edited one
// after another on the commission screen, each checked and stored as soon as
// it is left, with the disbursement worked out again after every field.

namespace lodex {

// Runs the form over the record buffer of the program-wide state. Returns
// exitcode::Esc (the caller writes nothing) or exitcode::F10 (the record is
// worked out and ready to be written).
int runCommissionForm();

// Fields a money amount may hold: the ten characters of its text, and the
// sale price's own limit in whole dollars.
inline constexpr double MAX_SALE_PRICE_DOLLARS = 9'999'999;

}  // namespace lodex
