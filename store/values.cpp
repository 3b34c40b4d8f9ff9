#include "store/values.h"
