#include "cashout/EmailRule.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <memory>

#include "engine/Log.h"

namespace cashout {
namespace {

// \w spelled out: PCRE2's own \w under UCP also takes letter-like numbers and misses
// combining marks, which the addresses of Thai and Vietnamese players need.
constexpr const char* kPattern =
    "[\\p{L}\\p{M}\\p{Nd}\\p{Pc}]+([-+.][\\p{L}\\p{M}\\p{Nd}\\p{Pc}]+)*@[\\p{L}\\p{M}\\p{Nd}\\p{Pc}]+"
    "([-.][\\p{L}\\p{M}\\p{Nd}\\p{Pc}]+)*\\.[\\p{L}\\p{M}\\p{Nd}\\p{Pc}]+([-.][\\p{L}\\p{M}\\p{Nd}\\p{Pc}]+)"
    "*";
// Enough for any address of the field's length; a hostile text gives up long before it
// could stall a frame.
constexpr uint32_t kMatchLimit = 200000;
constexpr uint32_t kDepthLimit = 2000;

struct Rule {
    pcre2_code* code = nullptr;
    pcre2_match_context* context = nullptr;
    Rule() {
        int error = 0;
        PCRE2_SIZE offset = 0;
        code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(kPattern), PCRE2_ZERO_TERMINATED,
                             PCRE2_UTF | PCRE2_UCP, &error, &offset, nullptr);
        if (!code) {
            engine::Log::Error("IsEmail: the e-mail rule does not compile (" + std::to_string(error) + ")");
            return;
        }
        context = pcre2_match_context_create(nullptr);
        pcre2_set_match_limit(context, kMatchLimit);
        pcre2_set_depth_limit(context, kDepthLimit);
    }
    ~Rule() {
        pcre2_match_context_free(context);
        pcre2_code_free(code);
    }
};

}  // namespace

bool IsEmail(std::string_view text) {
    static const Rule rule;
    if (!rule.code) return false;
    std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> match(
        pcre2_match_data_create_from_pattern(rule.code, nullptr), &pcre2_match_data_free);
    const int rc = pcre2_match(rule.code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0,
                               match.get(), rule.context);
    // Any error (limits, invalid UTF-8) means "not valid"; the text itself is never logged.
    return rc >= 0;
}

}  // namespace cashout
