/*
 * Sets up the datasets for people, sellers and carriers, with the hooks that fill, check and
 * number their rows. Starting a contact or a driver first saves a parent with changes pending,
 * then points the child query at the parent's code. New people, contacts, carriers and drivers get
 * their final code just before they are posted. The hooks hold this object's address, so it must
 * stay in place while the datasets are in use.
 */
#include "DadosPessoas.h"

#include "Cadastros.h"
#include "Numerador.h"
#include "RegrasConjuntos.h"

#include <QDateTime>

namespace ortaga::pessoas {

namespace {

std::unique_ptr<ConjuntoDados> novo(Conexao& c, const char* nome, const char* sql, const char* tabela = "",
                                    QStringList chaves = {}) {
    return std::make_unique<ConjuntoDados>(c, QString::fromLatin1(nome), QString::fromLatin1(sql),
                                           QString::fromLatin1(tabela), std::move(chaves));
}

bool pendente(const ConjuntoDados& d) {
    return d.estado() == ConjuntoDados::Estado::Editando || d.estado() == ConjuntoDados::Estado::Inserindo;
}

// Saves a parent with changes pending before a child row is added to it; false keeps the child out. Without
// the parent form's checks, its rules run here and a refusal is raised with the field's message.
bool gravarPai(ConjuntoDados& pai, const std::function<bool()>& validar,
               const std::function<void()>& checar) {
    // A parent that is neither being edited nor inserted has nothing to save, so the child may go
    // ahead.
    if (!pendente(pai))
        return true;
    // When a form has supplied its check, that check alone decides, and its false cancels the
    // child quietly. Otherwise checar reports a refusal by exception, so reaching postar means the
    // rules passed.
    if (validar) {
        if (!validar())
            return false;
    } else {
        checar();
    }
    pai.postar();
    return true;
}

} // namespace

DadosPessoas::DadosPessoas(Conexao& conexao, const Sessao& sessao)
    : m_conexao(conexao), m_sessao(sessao), m_pessoas(conexao) {
    // To the database the two markers are plain comments, so the query also runs as written. The
    // left join keeps a person even if the company row is not found.
    qryPessoas =
        novo(conexao, "qryPessoas",
             "SELECT P.*, E.FANTASIA AS VIRTUAL_EMPRESA FROM PESSOA P LEFT JOIN EMPRESA E ON E.CODIGO = "
             "P.EMPRESA WHERE P.EMPRESA = :ID /*where*/ /*ordem*/",
             "PESSOA", {"CODIGO"});
    qryPessoas->parametro(QStringLiteral("ID"), sessao.empresa);
    qryPessoas->commitAposAlterar = true;
    qryPessoas->aoNovoRegistro = [this](ConjuntoDados& d) {
        const EmpresaPessoas e = empresa();
        // The defaults are collected in a map and then copied field by field into the new row. The
        // code among them is a first proposal that antesPostar replaces.
        QVariantMap l;
        regras::novaPessoa(l, novaChave(QStringLiteral("PESSOA")), e.codigo, e.uf, e.codMun, e.cidade,
                           QDate::currentDate());
        for (auto it = l.begin(); it != l.end(); ++it)
            d.definir(it.key(), it.value());
    };
    qryPessoas->antesPostar = [this](ConjuntoDados& d) {
        // The code is taken again at saving: if 12 was proposed and another terminal has used it
        // since, the row gets the next one. An edited row keeps its code.
        if (d.estado() == ConjuntoDados::Estado::Inserindo)
            d.definir(QStringLiteral("CODIGO"), novaChave(QStringLiteral("PESSOA")));
        // Has to come after the code is settled: a new person saved as 13 with no REFERENCIA gets
        // 13 there too.
        if (d.campo(QStringLiteral("REFERENCIA")).toString().isEmpty())
            d.definir(QStringLiteral("REFERENCIA"), d.campo(QStringLiteral("CODIGO")));
    };

    // This list and the supplier one have no company condition, unlike qryPessoas. :RAZAO must be
    // set before opening and is a LIKE pattern, so "SILVA%" finds names that start with SILVA.
    qryClientes = novo(conexao, "qryClientes",
                       "SELECT * FROM PESSOA WHERE CLI = 'S' AND RAZAO LIKE :RAZAO ORDER BY RAZAO");
    qryFornecedor = novo(conexao, "qryFornecedor",
                         "SELECT CODIGO, RAZAO, UF, CNPJ FROM PESSOA WHERE FORN = 'S' ORDER BY RAZAO");

    qryContatos =
        novo(conexao, "qryContatos",
             "SELECT * FROM PESSOA_CONTATO WHERE FK_PESSOA = :CODIGO ORDER BY DATA_HORA DESC, CODIGO",
             "PESSOA_CONTATO", {"CODIGO"});
    qryContatos->commitAposAlterar = true;
    qryContatos->antesInserir = [this](ConjuntoDados&) {
        const auto checar = [this] {
            // No window to ask in: the questions count as answered Yes, the refusals stand.
            exigir(m_pessoas.verificar(qryPessoas->linha(), empresa().bloquearCpf,
                                       [](const QString&) { return true; }));
        };
        // validarPessoaPendente is looked up at each insertion, so a form can set it after this
        // object is built.
        if (!gravarPai(*qryPessoas, validarPessoaPendente, checar))
            return false;
        // Must follow the save, because posting a new person can change its code; a value read
        // earlier could tie the contact to another person.
        qryContatos->parametro(QStringLiteral("CODIGO"), qryPessoas->campo(QStringLiteral("CODIGO")));
        return true;
    };
    qryContatos->aoNovoRegistro = [this](ConjuntoDados& d) {
        d.definir(QStringLiteral("FK_PESSOA"), qryPessoas->campo(QStringLiteral("CODIGO")));
        d.definir(QStringLiteral("DATA_HORA"), QDateTime::currentDateTime());
        d.definir(QStringLiteral("FK_USUARIO"), m_sessao.usuario);
        d.definir(QStringLiteral("FK_EMPRESA"), m_sessao.empresa);
    };
    qryContatos->antesPostar = [this](ConjuntoDados& d) {
        if (d.estado() == ConjuntoDados::Estado::Inserindo)
            d.definir(QStringLiteral("CODIGO"), novaChave(QStringLiteral("PESSOA_CONTATO")));
    };

    // This query and the delivery one need :CLIENTE set before they are opened, and neither is
    // given key columns.
    qryCobranca = novo(conexao, "qryCobranca", "SELECT * FROM PESSOA_COBRANCA WHERE FKCLIENTE = :CLIENTE",
                       "PESSOA_COBRANCA");
    qryEntrega = novo(conexao, "qryEntrega", "SELECT * FROM PESSOA_ENTREGA WHERE FKCLIENTE = :CLIENTE",
                      "PESSOA_ENTREGA");

    qryVendedor =
        novo(conexao, "qryVendedor", "SELECT * FROM VENDEDORES WHERE EMPRESA = :ID /*where*/ /*ordem*/",
             "VENDEDORES", {"CODIGO"});
    qryVendedor->parametro(QStringLiteral("ID"), sessao.empresa);
    qryVendedor->commitAposAlterar = true;
    // Lists the sellers of all companies by name, where qryVendedor keeps to the session's
    // company.
    qryVdd = novo(conexao, "qryVdd", "SELECT * FROM VENDEDORES ORDER BY NOME");

    qryTransp =
        novo(conexao, "qryTransp", "SELECT * FROM TRANSPORTADORA WHERE EMPRESA = :ID /*where*/ /*ordem*/",
             "TRANSPORTADORA", {"CODIGO"});
    qryTransp->parametro(QStringLiteral("ID"), sessao.empresa);
    qryTransp->commitAposAlterar = true;
    qryTransp->antesPostar = [this](ConjuntoDados& d) {
        // Only a new carrier is numbered here; editing one leaves the code its drivers refer to.
        if (d.estado() == ConjuntoDados::Estado::Inserindo)
            d.definir(QStringLiteral("CODIGO"), novaChave(QStringLiteral("TRANSPORTADORA")));
    };

    qryMotorista =
        novo(conexao, "qryMotorista",
             "SELECT * FROM TRANSPORTADORA_MOTORISTA WHERE FK_TRANSPORTADORA = :CODIGO ORDER BY NOME",
             "TRANSPORTADORA_MOTORISTA", {"CODIGO"});
    qryMotorista->commitAposAlterar = true;
    // Same order as for contacts: save the carrier, then read its code. Here the fallback checks
    // only the carrier's fields and has no questions to answer.
    qryMotorista->antesInserir = [this](ConjuntoDados&) {
        const auto checar = [this] { exigir(verificarCamposTransportadora(qryTransp->linha())); };
        if (!gravarPai(*qryTransp, validarTransportadoraPendente, checar))
            return false;
        qryMotorista->parametro(QStringLiteral("CODIGO"), qryTransp->campo(QStringLiteral("CODIGO")));
        return true;
    };
    qryMotorista->aoNovoRegistro = [this](ConjuntoDados& d) {
        // The driver is linked through the carrier's current code, which is the final one once the
        // carrier has been posted.
        d.definir(QStringLiteral("FK_TRANSPORTADORA"), qryTransp->campo(QStringLiteral("CODIGO")));
    };
    qryMotorista->antesPostar = [this](ConjuntoDados& d) {
        if (d.estado() == ConjuntoDados::Estado::Inserindo)
            d.definir(QStringLiteral("CODIGO"), novaChave(QStringLiteral("TRANSPORTADORA_MOTORISTA")));
    };
}

// Serves tables whose key column is CODIGO. The hooks call it right before posting to leave little
// time for another terminal to take the same code.
qint64 DadosPessoas::novaChave(const QString& tabela) {
    return proximaChave(m_conexao, tabela, QStringLiteral("CODIGO"));
}

} // namespace ortaga::pessoas
