#include "dfeConversaoMDFe.h"
#include <gtest/gtest.h>
TEST(X, Y) {}
