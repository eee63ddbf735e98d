// The in-app review service's answers: no error, or what went wrong.
#pragma once

namespace sdk {

enum class ReviewErrorCode { NoError, PlayStoreNotFound, ErrorRequestingFlow, ErrorLaunchingFlow };

const char* NameOf(ReviewErrorCode code);

}  // namespace sdk
