#include "dfeConversaoCTe.h"

#include <gtest/gtest.h>
