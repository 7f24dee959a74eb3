// Checks a failure's kind, message and code together.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "quintara/failures.h"

// Checks that a statement fails with a failure of the given kind (InOutError, RefusedSource ...),
// message and code.
#define EXPECT_FAILURE_OF(Kind, statement, expectedMessage, expectedCode)                          \
    do {                                                                                           \
        try {                                                                                      \
            statement;                                                                             \
            ADD_FAILURE() << #statement " did not fail; expected \"" << (expectedMessage) << "\""; \
        } catch (const ::quintara::Kind& failure) {                                                \
            EXPECT_EQ(std::string(failure.what()), std::string(expectedMessage));                  \
            EXPECT_EQ(failure.Code(), (expectedCode));                                             \
        }                                                                                          \
    } while (false)

// Checks that a statement fails with an InOutError of the given message and code.
#define EXPECT_IN_OUT_ERROR(statement, expectedMessage, expectedCode) \
    EXPECT_FAILURE_OF(InOutError, statement, expectedMessage, expectedCode)
