#pragma once
#include <string>

// Writes the sample tables SYSTEM.dbf, IMAGES.dbf and CUSTOMER.dbf into `folder` with the
// table engine. Returns "" or what went wrong.
std::string WriteSampleTables(const std::string& folder);
