/*
 * Asks the VIP callback on each check, so a change of status applies at once; without a callback
 * ads pass.
 */
#include "sdk/ad/filter/AdFilterVip.h"

#include "sdk/SdkLog.h"
#include "sdk/ad/position/AdPosition.h"

namespace sdk::ad::filter {

bool AdFilterVip::Filter(const position::AdPosition& position) {
    if (_isVip && _isVip()) {
        SdkLog::Log(position.LogTag(), "is VIP,cannot LoadAd/Show");
        return false;
    }
    return true;
}

}  // namespace sdk::ad::filter
