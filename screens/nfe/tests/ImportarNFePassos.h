#pragma once

#include "uImportarNFe.h"

#include <QTest>

#include <gtest/gtest.h>

namespace ortaga::test {

// The import window of the NF-e entry screen bringing in the purchase return: F4 (its page), F9 (the
// returns of the recipient, one expected) and F10.
inline void importarDevolucaoDeCompra(TfrmImportarNFe& imp) {
    QTest::keyClick(&imp, Qt::Key_F4);
    QTest::keyClick(&imp, Qt::Key_F9);
    ASSERT_EQ(imp.gridDevCompra->rowCount(), 1);
    QTest::keyClick(&imp, Qt::Key_F10);
}

} // namespace ortaga::test
