#pragma once

// What the first-day walks share: typing and choosing as a user does, a settings field by its column, and the
// company, first user and login windows of a first run.
#include "FormsFixture.h"

#include "ConfigSistema.h"
#include "OrtaNFe.h"
#include "ServidorHttps.h"
#include "TestSupport.h"
#include "UUsuarios.h"
#include "uAcesso.h"
#include "uCadProduto.h"
#include "uCaixaPDV.h"
#include "uConfig.h"
#include "uEmpresa.h"
#include "uFechaVenda.h"
#include "uPDV.h"
#include "uPrincipal.h"
#include "uProdutos.h"
#include "uTDI.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace ortaga::test {

// The shop typed into the company window of a first run.
struct LojaNova {
    QString cnpj, razao, fantasia, ie, numero, email;
};

class PrimeiroDiaTeste : public FormsTest {
protected:
    std::unique_ptr<ServidorHttps> m_servidor;
    QTemporaryDir m_pedidos;

    // Each character as a key press, accented ones too (QTest types ASCII only).
    static void digitar(QWidget* w, const QString& t) {
        w->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->selectAll();
        for (const QChar c : t) {
            QKeyEvent aperta(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QKeyEvent solta(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(w, &aperta);
            QCoreApplication::sendEvent(w, &solta);
        }
    }
    // Typed from the start of a masked box.
    static void digitarNaMascara(QLineEdit* e, const QString& t) {
        e->setFocus();
        e->home(false);
        QTest::keyClicks(e, t);
    }
    static void escolher(QComboBox* c, const QString& texto) {
        c->setFocus();
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    static QWidget* campoConfig(const TfrmConfig& t, const char* coluna) {
        const auto& campos = admin::camposConfig();
        for (size_t i = 0; i < campos.size(); ++i)
            if (qstrcmp(campos[i].coluna, coluna) == 0)
                return t.campos[i];
        return nullptr;
    }
    QString texto(const QString& sql) { return escalar(sql).toString(); }

    // The program folder as the set-up leaves it: the published fiscal schemas and the municipality list.
    void instalarPastaPrograma() {
        const QDir programa(pastaPrograma());
        for (const char* pasta : {"NFe", "CTe", "MDFe"})
            ASSERT_TRUE(QFile::link(programDir() + QLatin1Char('/') + QLatin1String(pasta),
                                    programa.filePath(QLatin1String(pasta))));
        ASSERT_TRUE(QFile::copy(municipiosIbge(), programa.filePath("OrtaIBGE.txt")));
    }
    // A local authority on loopback answering with the files of the folder `respostas`, named in the
    // services file of the program folder (the published one names the real authority): `servicos` is its
    // text, with %1, %2, ... the addresses of the files `arquivos`. The file's path.
    QString servicosLocais(const QString& respostas, const QString& servicos, const QStringList& arquivos) {
        m_servidor = std::make_unique<ServidorHttps>(respostas, m_pedidos.path());
        QString texto = servicos;
        for (const QString& a : arquivos)
            texto = texto.arg(m_servidor->url((QStringLiteral("/respostas/") + a).toUtf8().constData()));
        const QString ini = QDir(pastaPrograma()).filePath(QStringLiteral("servicos.ini"));
        QFile f(ini);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto.toUtf8());
        return ini;
    }
    // A module's component pointed at the local authority through the services file `ini` (the published
    // one names the real authority) and trusting the test authority; the user's settings are not touched.
    static std::function<void(fiscal::nfe::TOrtaNFe&)> autoridadeLocal(const QString& ini) {
        return [ini](fiscal::nfe::TOrtaNFe& nfe) {
            auto& c = nfe.Configuracoes();
            c.Arquivos().SetIniServicos(ini);
            c.WebServices().Params.clear();
            nfe.LerParamsIni(false);
            c.Certificados().SetArquivoCA(pastaCertificados() + QStringLiteral("ca.pem"));
        };
    }
    // The A1 certificate `pfx` of the test certificates and its password, typed into the fiscal settings.
    static void digitarCertificado(TfrmConfig& t, const QString& pfx) {
        digitar(t.campo(admin::PapelConfig::CaminhoCertificado), pastaCertificados() + pfx);
        digitar(t.campo(admin::PapelConfig::SenhaCertificado), QString::fromLatin1(kSenhaCertificados));
    }

    // A new product's form filled as the walks type it: description, the walks' barcode, price, stock,
    // NCM and group GERAL, then on the tax page the first origin and "Tributado".
    static void digitarProduto(TFrmCadProduto& p, const QString& descricao, const QString& preco,
                               const QString& estoque, const QString& ncm) {
        digitar(p.edtDescricao, descricao);
        digitar(p.edtCodBarra, Barras);
        digitar(p.edtPrVenda, preco);
        digitar(p.edtQtdAtual, estoque);
        digitar(p.edtNCM, ncm);
        p.cbGrupo->setFocus();
        escolher(p.cbGrupo, QStringLiteral("GERAL"));
        p.PageControl1->setCurrentWidget(p.tsImpostos);
        escolher(p.cbOrigem, p.cbOrigem->itemText(0));
        escolher(p.cbSitTrib, QStringLiteral("Tributado"));
    }
    // F2 of the product list of the main window, its form driven by the step pushed before; closes the tabs.
    void produtoPelaLista(TfrmPrincipal& w) {
        w.acao("MNProdutos")->trigger();
        ASSERT_TRUE(w.FTDI);
        auto* lista = w.FTDI->findChild<TfrmProdutos*>();
        ASSERT_TRUE(lista);
        lista->setFocus();
        QTest::keyClick(lista, Qt::Key_F2);
    }
    // F2 of the sale screen opens the register with `valor`.
    void abrirCaixa(TFrmPDV& pdv, const QString& valor) {
        passos.push_back([valor](QDialog& a) {
            auto& f = como<TfrmAbreCaixa>(a);
            digitar(f.tela().edtValor, valor);
            QTest::mouseClick(f.tela().btnAbrir, Qt::LeftButton);
        });
        QTest::keyClick(&pdv, Qt::Key_F2);
        ASSERT_EQ(texto("SELECT SITUACAO FROM CONTAS WHERE TIPO = 'S'"), "A")
            << mensagens.textos().join('|').toStdString();
    }

    // The code of the walks' one product.
    static inline const QString Barras = QStringLiteral("7891000315507");

    // One sale on the open sale screen: the code scanned `itens` times (the second read into the quantity,
    // the rest into the product entry), F7, the cash typed and Enter; `naPagina` runs on the finishing page.
    void vender(TFrmPDV& pdv, int itens, const QString& dinheiro,
                std::function<void(TfrmFechaVenda&)> naPagina) {
        for (int i = 0; i < itens; ++i) {
            QLineEdit* entrada = i == 1 ? pdv.edtQtdP() : pdv.EdtProdutoP();
            entrada->setFocus();
            QTest::keyClicks(entrada, Barras);
            QTest::keyClick(entrada, Qt::Key_Return);
        }
        passos.push_back([this, dinheiro, naPagina](QDialog& d) {
            auto& f = como<TfrmFechaVenda>(d);
            f.tela().JVDBGrid1->setCurrentCell(0, 2);
            f.tela().edtValor->setFocus();
            f.tela().edtValor->selectAll();
            QTest::keyClicks(f.tela().edtValor, dinheiro);
            QTest::keyClick(f.tela().edtValor, Qt::Key_Return);
            ASSERT_EQ(f.tela().PageControl1->currentIndex(), 1) << mensagens.textos().join('|').toStdString();
            naPagina(f);
        });
        QTest::keyClick(&pdv, Qt::Key_F7);
    }
    // The same finished with one key of the page (F4 transmits, F3 issues off-line).
    void vender(TFrmPDV& pdv, int itens, const QString& dinheiro, Qt::Key finalizar) {
        vender(pdv, itens, dinheiro, [finalizar](TfrmFechaVenda& f) { QTest::keyClick(&f, finalizar); });
    }

    // The company (F10), the first user ADMIN and the login with that user, in the order the first run
    // shows them; `depoisDoCnpj` looks at the company window once the CNPJ is typed.
    void passosEmpresaUsuarioELogin(const LojaNova& loja,
                                    std::function<void(TfrmEmpresa&)> depoisDoCnpj = {}) {
        passos.push_back([loja, depoisDoCnpj](QDialog& d) {
            auto& e = como<TfrmEmpresa>(d);
            digitarNaMascara(e.edtCNPJ, loja.cnpj);
            if (depoisDoCnpj)
                depoisDoCnpj(e);
            digitar(e.edtRazao, loja.razao);
            digitar(e.edtFantasia, loja.fantasia);
            digitar(e.edtIE, loja.ie);
            digitar(e.edtEndereco, QStringLiteral("RUA DAS FLORES"));
            digitar(e.edtNumero, loja.numero);
            digitar(e.edtBairro, QStringLiteral("CENTRO"));
            digitar(e.edtCidade, QStringLiteral("São Paulo"));
            escolher(e.cbUF, QStringLiteral("SP"));
            digitarNaMascara(e.edtCEP, QStringLiteral("01001000"));
            digitar(e.edtFone, QStringLiteral("1133334444"));
            digitar(e.edtEmail, loja.email);
            QTest::keyClick(&e, Qt::Key_F10);
        });
        passos.push_back([](QDialog& d) {
            auto& u = como<TFrmUsuarios>(d);
            digitar(u.DBEdit1, QStringLiteral("ADMIN"));
            digitar(u.edtSenha, QStringLiteral("Senha#123"));
            digitar(u.edtConfirma, QStringLiteral("Senha#123"));
            QTest::mouseClick(u.btnGravar, Qt::LeftButton);
        });
        passos.push_back([](QDialog& d) {
            auto& a = como<TfrmAcesso>(d);
            escolher(a.CbUsuario, QStringLiteral("ADMIN"));
            digitar(a.edtSenha, QStringLiteral("Senha#123"));
            QTest::keyClick(a.edtSenha, Qt::Key_Return); // Enter in the password logs in
        });
    }
};

} // namespace ortaga::test
