#pragma once

#include "ClienteMySql.h"
#include "Conexao.h"
#include "Currency.h"
#include "Sessao.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

namespace ortaga::admin {

// The web sales app's server: CONFIG's SERVIDOR_APP ("host" or "host:port"), DATABASE_APP, USUARIO_APP and
// SENHA_APP (stored encrypted; the older scrambled form is still read), and from Configuracoes.ini
// [AplicativoVendas] `ArquivoCA` (the authority the server's certificate must chain to; the system's when
// empty) and `ExigirTLS` (verified TLS unless it is "N").
// Raises ortaga::Erro when a stored value cannot be read.
mysql::ParametrosMySql lerConfigWeb(Conexao& conexao);

// The four settings as the settings window edits them. The password is empty unless the user typed a new
// one; `senhaGravada` tells whether one is stored.
struct ConfigAplicativoWeb {
    QString servidor, banco, usuario, senha;
    bool senhaGravada = false;
};
// The stored set (the password left empty). Raises ortaga::Erro when a stored value cannot be read.
ConfigAplicativoWeb lerConfigAplicativo(Conexao& conexao);
// The set is stored only complete or empty: the message naming what is missing, empty when it can be saved.
QString verificarConfigAplicativo(const ConfigAplicativoWeb& c);
// Stores the set in the CONFIG row, in the caller's transaction: the server as typed, the database and user
// scrambled, the password encrypted (the stored one kept when none was typed). An empty set empties all four.
void gravarConfigAplicativo(Conexao& conexao, const ConfigAplicativoWeb& c);
// The connection the set describes (the stored password when none was typed), with the TLS settings of
// Configuracoes.ini.
mysql::ParametrosMySql parametrosAplicativo(Conexao& conexao, const ConfigAplicativoWeb& c);

// CPF or CNPJ as the local register keeps it from the web's digits: blank gives fourteen zeros, 11 characters
// (without blanks ( ) , - . /) the CPF mask, anything else the CNPJ mask by position.
QString CalculaCNPJ(const QString& documento);
// The document without blanks ( ) , - . / (the web keeps digits).
QString semMascara(const QString& documento);

// An open order of the web app.
struct PedidoWeb {
    int codigo = 0;
    QDate data;
    QString cliente;
    Currency total;
};

// What "Executar" sends.
struct OpcoesEnvio {
    bool clientes = false, cidades = false, produtos = false, vendedores = false;
};

// The exchange with the web sales app's database: the current company's active customers, every city, the
// active products and sellers sent (matched by document or code; nothing deleted there); the customers
// created in the app and the open orders brought back as people and quotes. Every statement binds its values.
// An order is marked downloaded ("B") only after its quote is committed here, and a run cut short resumes on
// the next: an order found again overwrites the same quote.
class SincronizacaoWeb {
public:
    SincronizacaoWeb(Conexao& conexao, const Sessao& sessao, mysql::ClienteMySql& web);

    // Each step with its name ("Clientes", "Cidades", "Produtos", "Vendedores") and the progress (0-100).
    std::function<void(const QString& passo, int progresso)> aoAvancar;

    void Upload(const OpcoesEnvio& opcoes);
    void UploadPessoa();
    void UploadCidade();
    void UploadProduto();
    void UploadVendedor();

    QList<PedidoWeb> pedidos();
    // BaixarPessoa then BaixaOrcamento. Returns the number of orders brought.
    int Download();
    // New web customers into PESSOA, each on its own (one that fails is skipped). Returns how many came.
    // A value longer than its column is cut to it and named in avisos().
    int BaixarPessoa();
    int BaixaOrcamento();

    // What the user should know of the last run: each record whose fields were cut to the register's size.
    const QStringList& avisos() const { return m_avisos; }

private:
    QStringList m_avisos;
    Conexao& m_conexao;
    Sessao m_sessao;
    mysql::ClienteMySql& m_web;
};

} // namespace ortaga::admin
