// Checks a failure's type, message and code together.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "in_out_error.h"

// Checks that a statement fails with an InOutError of the given message and code.
#define EXPECT_IN_OUT_ERROR(statement, expectedMessage, expectedCode)                              \
    do {                                                                                           \
        try {                                                                                      \
            statement;                                                                             \
            ADD_FAILURE() << #statement " did not fail; expected \"" << (expectedMessage) << "\""; \
        } catch (const ::quintara::InOutError& failure) {                                          \
            EXPECT_EQ(std::string(failure.what()), std::string(expectedMessage));                  \
            EXPECT_EQ(failure.Code(), (expectedCode));                                             \
        }                                                                                          \
    } while (false)
