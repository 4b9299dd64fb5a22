#pragma once
// The "Loading index" bar on the message line, drawn while the commission
// index loads.

#include "commissions/commission_file.h"

namespace lodex {

// The bar drawn in the window colour when the load starts, its percentage
// and blocks updated after every record.
IndexLoadProgress loadingBar();

}  // namespace lodex
