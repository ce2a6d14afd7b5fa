// Compiles the slot model's declaration on its own until its operations land.
#include "game/modification/slot_model.hpp"
