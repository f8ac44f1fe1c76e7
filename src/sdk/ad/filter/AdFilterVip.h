#pragma once
#include <functional>

#include "sdk/ad/filter/IAdFilter.h"

namespace sdk::ad::filter {

// Refuses every ad while the player is a VIP. The game creates none.
class AdFilterVip final : public IAdFilter {
  public:
    explicit AdFilterVip(std::function<bool()> isVip) : _isVip(std::move(isVip)) {}

    bool Filter(const position::AdPosition& position) override;
    void OnShow(const position::AdPosition&) override {}
    std::string GetRecordKey() const override { return "vip"; }
    void Reset() override {}

  private:
    std::function<bool()> _isVip;
};

}  // namespace sdk::ad::filter
