#pragma once
#include <vector>

#include "game/BoxInfo.h"

class PrefStore;
namespace economy {
class Data;
}

namespace settlement {

// Records generated per visit of the treasure-box screen; one more than there are boxes,
// and the last is never revealed.
inline constexpr int kBoxRecords = 4;

// The contents of one visit's boxes: Amazon points in the first slot while a box would
// still pay at least one point (0.001 in audit mode), otherwise a fragment; dollars in the
// second; a fragment in the third. Each record counts what earlier ones already promise,
// and every fragment drawn counts towards the schedule, revealed or not. The draws land in
// `prefs` together: a visit cut short counts none of them, and its boxes are offered anew.
std::vector<game::BoxInfo> GenerateBoxBatch(PrefStore& prefs, economy::Data& data, bool audit);

}  // namespace settlement
