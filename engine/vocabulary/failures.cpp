// How a failure's message is shown to the user (see failures.h).
#include "quintara/failures.h"

namespace quintara {

std::string MessageWithFullStop(std::string_view message) {
    std::string shown(message);
    if (!shown.empty() && static_cast<unsigned char>(shown.back()) > '.') shown += '.';
    return shown;
}

std::string FailureText(const Failure& failure) {
    const std::string message = failure.what();
    return MessageWithFullStop(failure.Advice().empty() ? message
                                                        : message + ": " + failure.Advice());
}

}  // namespace quintara
