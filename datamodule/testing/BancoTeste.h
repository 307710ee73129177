#pragma once

#include "BancoModelo.h"
#include "Contexto.h"
#include "Dados.h"
#include "RoteiroMensagens.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace ortaga::test {

// Each test gets a program folder of its own with a Banco.ini pointing at a fresh copy of the template, a
// running data module `dados` connected to it, the context `contexto` the
// windows are handed, and scripted message boxes.
class BancoDadosTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString pastaPrograma() const { return m_pasta.path(); }
    QString caminhoBanco() const { return m_banco; }
    Conexao& conexao() { return dados->Conexao; }
    // Runs one statement on the test connection (failure fails the test with the engine's message).
    void exec(const QString& sql, const Parametros& parametros = {});
    // First column of the first row of a query.
    QVariant escalar(const QString& sql, const Parametros& parametros = {});

    RoteiroMensagens mensagens;
    std::unique_ptr<TDados> dados;
    std::unique_ptr<Contexto> contexto;

private:
    QTemporaryDir m_pasta;
    QString m_banco;
};

} // namespace ortaga::test
