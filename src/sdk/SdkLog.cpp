/*
 * Holds the on/off check and the output step behind the logging templates, which compose a line
 * only after Enabled() has returned true.
 */
#include "sdk/SdkLog.h"

#include "engine/Log.h"
#include "sdk/TestMgr.h"

namespace sdk {

bool SdkLog::Enabled() {
    return TestMgr::Instance && TestMgr::Instance->NeedLog;
}

void SdkLog::Write(bool error, const std::string& line) {
    if (error) {
        engine::Log::Error(line);
    } else {
        engine::Log::Info(line);
    }
}

}  // namespace sdk
