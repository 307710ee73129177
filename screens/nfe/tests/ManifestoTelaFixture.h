/*
 * Opens the received-notes screen on three stored notes that differ in status and date. `nota`
 * inserts them straight into NFE_MANIFESTO, `semAutoridade` makes a test fail if the screen builds
 * its fiscal component, and `chaves` reduces the listed rows to their keys, so a test can compare
 * content and order at once. Dates are relative to today because the screen opens on the current
 * month.
 */
#pragma once

#include "DmNFe.h"
#include "TelasFixture.h"
#include "uManifesto.h"
#include "uTDI.h"

#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>

using namespace ortaga;
using ortaga::test::TelasTest;

namespace {

const QString kPendente = QStringLiteral("35261299888777000166550010000045671000045678");
const QString kAceita = QStringLiteral("35261299888777000166550010000045681000045689");
const QString kAntiga = QStringLiteral("35251299888777000166550010000045691000045690");

// Received notes of company 1: one pending and one confirmed this month, one pending of last year.
class ManifestoTelaTest : public TelasTest {
protected:
    void SetUp() override {
        TelasTest::SetUp();
        if (HasFatalFailure())
            return;
        direitos(QStringLiteral("MNNotasFornecedorLerXML"), "S", "S", "S");
        nota(1, kPendente, "P", "FORNECEDOR D'OESTE", QDate::currentDate(), "100.50", QString());
        nota(2, kAceita, "M", "BETA DISTRIBUIDORA", QDate::currentDate(), "20.00",
             QStringLiteral("<nfeProc>guardado</nfeProc>"));
        nota(3, kAntiga, "P", "ANTIGO", QDate::currentDate().addYears(-1), "5.00", QString());
    }
    // No command of `tela` may reach the authority.
    static void semAutoridade(TFrmManifesto& tela) {
        tela.fabricaDmNFe = [](Contexto& c) {
            ADD_FAILURE() << "NF-e component made";
            // ADD_FAILURE does not end the test, so a real component is still returned and the
            // screen is not left with a null pointer.
            return std::make_unique<pos_fiscal::TdmNFe>(c.conexao(), 1);
        };
    }
    void nota(int codigo, const QString& chave, const char* situacao, const char* nome, const QDate& entrada,
              const char* valor, const QString& xml) {
        // The number is cut from the key, characters 25 to 33 counted from 0, which gives
        // 000004567 for `kPendente`; the NSU is the code padded to 15 digits. An empty `xml` is
        // stored as NULL, that is, a note without its document.
        exec(QStringLiteral(
                 "INSERT INTO NFE_MANIFESTO (CODIGO, NUMERO, CHAVE, SERIE, NOME, CNPJ, NSU, VALOR, "
                 "DT_ENTRADA, DT_EMISSAO, SITUACAO, FK_EMPRESA, FK_USUARIO, XML) VALUES (:C, :N, :K, "
                 "'001', :NOME, '99888777000166', :NSU, :V, :E, :E, :S, 1, 1, :X)"),
             {{":C", codigo},
              {":N", chave.mid(25, 9)},
              {":K", chave},
              {":NOME", QLatin1String(nome)},
              {":NSU", QString::number(codigo).rightJustified(15, QLatin1Char('0'))},
              {":V", QLatin1String(valor)},
              {":E", entrada},
              {":S", QLatin1String(situacao)},
              {":X", xml.isEmpty() ? QVariant() : QVariant(xml)}});
    }
    static QStringList chaves(const TFrmManifesto& t) {
        QStringList r;
        for (const auto& l : t.linhas())
            r << l.chave;
        return r;
    }
};

} // namespace
