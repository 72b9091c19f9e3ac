/*
 * Holds the one settings object that Kit() hands out by reference, so a change made through it
 * reaches later readers.
 */
#include "common/toolkit/kit.h"

namespace morv {
namespace {
KitState g_kit;
}

KitState& Kit() { return g_kit; }

}  // namespace morv
