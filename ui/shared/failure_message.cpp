// The failure's text (see failure_message.h).
#include "failure_message.h"

#include <new>

#include "quintara/failures.h"

namespace quintara::form {

// Rethrows the failure so that the catch clauses can sort it by type; the pointer must hold an
// exception, since rethrowing a null one is undefined.
std::string FailureMessage(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const Failure& known) {
        return FailureText(known);
    } catch (const std::bad_alloc&) {
        return MessageWithFullStop("Out of memory");
    } catch (...) {
        return MessageWithFullStop(UnexpectedFailure);
    }
}

}  // namespace quintara::form
