#pragma once
// The table fixtures moved to tests/support; this name stays for the test programs that still include it.

#include "support/TableFixtures.h"
