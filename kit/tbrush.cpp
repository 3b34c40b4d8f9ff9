/*
 * Builds the QBrush once from the colour number and keeps both.
 */
#include "kit/tbrush.h"

#include "kit/color.h"

namespace kit {

TBrush::TBrush(long colour) : colour_(colour), brush_(ColorFromNumber(colour)) {}

} // namespace kit
