#pragma once
// A stored client found by the name given on the command line.

#include <string>
#include <vector>

#include "clients/client_record.h"

namespace lodex {

// The record numbers (from 1) of the clients the name may mean, ignoring
// case and the blanks around it: those whose name is exactly it, or when
// there is none, those whose name contains it. One number is a find.
std::vector<int> clientsNamed(const std::vector<ClientRecord>& clients, const std::string& name);

}  // namespace lodex
