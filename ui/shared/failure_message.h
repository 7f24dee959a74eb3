// The one text both windows show for a failure that leaves an event handler: a file failure's
// message with its advice (the file at fault, what to do), "Out of memory", or for anything else
// one fixed message; always with the full-stop rule.
#pragma once

#include <exception>
#include <string>

namespace quintara::form {

constexpr const char* UnexpectedFailure = "Unexpected failure";

// The text of the error box for the failure in flight (call it from a catch block).
std::string FailureMessage(const std::exception_ptr& failure);

}  // namespace quintara::form
