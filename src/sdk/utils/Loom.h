#pragma once
#include "engine/Loom.h"

namespace sdk::utils {

// The main-thread hand-off of SDK callbacks is the engine's queue.
using Loom = engine::Loom;

}  // namespace sdk::utils
