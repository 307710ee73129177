#pragma once

#include "Apoio.h"

#include "BancoIni.h"
#include "BancoModelo.h"
#include "Conexao.h"

#include <memory>

namespace brelvando::teste {

// A program folder with a fresh copy of the template database (every schema linked in, XML_ARQUIVO among
// them), a connection to it, and a company table when the binary has none.
class BancoUploaderTest : public PastaProgramaTest {
protected:
    void SetUp() override {
        PastaProgramaTest::SetUp();
        try {
            m_banco = ortaga::test::copiarBancoModelo(caminho(QStringLiteral("dados/dados.fdb")));
            conexao = std::make_unique<ortaga::Conexao>(QStringLiteral("TesteUploader"));
            conexao->configurar(QString(), m_banco, QString::fromLatin1(ortaga::BancoIni::UsuarioPadrao),
                                QString::fromLatin1(ortaga::BancoIni::SenhaPadrao));
            conexao->conectar();
            if (!existeTabela(QStringLiteral("EMPRESA")))
                conexao->executar(
                    QStringLiteral("CREATE TABLE EMPRESA (CODIGO INTEGER NOT NULL, CNPJ VARCHAR(18))"));
        } catch (const ortaga::Erro& e) {
            FAIL() << e.mensagem().toStdString();
        }
    }
    void TearDown() override {
        conexao.reset();
        PastaProgramaTest::TearDown();
    }

    bool existeTabela(const QString& nome) {
        ortaga::Consulta c(*conexao,
                           QStringLiteral("select 1 from RDB$RELATIONS where RDB$RELATION_NAME = :n"));
        c.bind(QStringLiteral("n"), nome).executar();
        return c.proximo();
    }
    void empresa(const QVariant& cnpj) {
        conexao->executar(QStringLiteral("insert into EMPRESA (CODIGO, CNPJ) values (1, :cnpj)"),
                          {{QStringLiteral(":cnpj"), cnpj}});
    }
    // Rows of XML_ARQUIVO as "route|hash|file", in insertion order of the files' names.
    QStringList registros() {
        QStringList r;
        ortaga::Consulta c(
            *conexao, QStringLiteral("select PATH, HASH, ARQUIVO from XML_ARQUIVO order by ARQUIVO, PATH"));
        c.executar();
        while (c.proximo())
            r << c.texto(QStringLiteral("PATH")) + QLatin1Char('|') + c.texto(QStringLiteral("HASH")) +
                     QLatin1Char('|') + c.texto(QStringLiteral("ARQUIVO"));
        return r;
    }
    QString caminhoBanco() const { return m_banco; }

    std::unique_ptr<ortaga::Conexao> conexao;

private:
    QString m_banco;
};

} // namespace brelvando::teste
