/*
 * One process-wide SharedSettings, built with its defaults on the first call and then shared by
 * every caller.
 */
#include "settings/shared_settings.h"

namespace lodex {

SharedSettings& shared() {
    static SharedSettings s;
    return s;
}

}  // namespace lodex
