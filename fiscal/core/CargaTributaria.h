#pragma once

// The approximate tax burden of Lei 12.741/2012 (the IBPT table's rates).

namespace ortaga::fiscal {

// The burden takes one federal rate, chosen by the goods' origin (the ICMS origin code): the imported rate
// for foreign goods (1, 2, 6 and 7), the national rate for the others (0, 3, 4, 5 and 8).
constexpr bool origemEstrangeira(int origem) {
    return origem == 1 || origem == 2 || origem == 6 || origem == 7;
}

} // namespace ortaga::fiscal
