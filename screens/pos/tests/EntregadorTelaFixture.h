/*
 * Signs in as user 1 of company 1 on top of the TelasTest setup and collects each report handed to
 * the handler, so a test can read the last one as text.
 */
#pragma once

// The deliverers register driven as the office does: new, refused blank name, search, print.
#include "TelasFixture.h"

#include "Dados.h"
#include "Relatorios.h"
#include "uEntregador.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

using namespace ortaga;
using ortaga::report::PreparedReport;

namespace ortaga::test {
namespace {

class EntregadorTelaTest : public TelasTest {
protected:
    void SetUp() override {
        TelasTest::SetUp();
        // A fatal failure in the base SetUp only returns from that call, so it must be checked
        // here before dados is used.
        if (HasFatalFailure())
            return;
        dados->sessao.usuario = 1;
        dados->sessao.empresa = 1;
        forms::definirTratadorRelatorio([this](const PreparedReport& r) { relatorios << r; });
        report::Report::setTemplateFolder(QStringLiteral(ORTAGA_BINARY_DIR "/bin/Relatorio"));
    }
    void TearDown() override {
        // The handler captures this fixture, so it is removed before the object is destroyed.
        forms::definirTratadorRelatorio({});
        report::Report::setTemplateFolder(QString());
        TelasTest::TearDown();
    }
    // Gives an empty string when no report has arrived yet.
    QString textoRelatorio() const {
        QStringList t;
        if (relatorios.isEmpty())
            return {};
        const PreparedReport& r = relatorios.last();
        for (int p = 0; p < r.pageCount(); ++p)
            for (const auto& item : r.pages[p])
                t << r.itemText(item, p);
        return t.join(QLatin1Char('\n'));
    }
    QList<PreparedReport> relatorios;
};

} // namespace
} // namespace ortaga::test
