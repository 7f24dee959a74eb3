// How a failure's message is shown: a full stop is added after a last byte above ".".
#include "quintara/failures.h"

#include <gtest/gtest.h>

namespace quintara {
namespace {

TEST(MessageWithFullStop, AddsAFullStopAfterBytesAboveThePoint) {
    const std::pair<std::string, std::string> cases[] = {
        {"File not found", "File not found."},
        {"I/O error 32", "I/O error 32."},
        {"Ends with a point.", "Ends with a point."},
        {"Ends with a blank ", "Ends with a blank "},
        {"Ends with a comma,", "Ends with a comma,"},  // "," lies below "."
        {"Ends with a slash/", "Ends with a slash/."},
        {"Ends in \xE9", "Ends in \xE9."},  // bytes are compared unsigned
        {"", ""},
    };
    for (const auto& [message, shown] : cases)
        EXPECT_EQ(MessageWithFullStop(message), shown);
}

}  // namespace
}  // namespace quintara
