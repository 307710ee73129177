#include "DadosPessoas.h"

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

// Saves a parent with changes pending before a child row is added to it; false keeps the child out.
bool gravarPai(ConjuntoDados& pai, const std::function<bool()>& validar, const QString& semValidacao) {
    if (!pendente(pai))
        return true;
    if (!validar)
        throw Erro(semValidacao);
    if (!validar())
        return false;
    pai.postar();
    return true;
}

void definirTodos(ConjuntoDados& d, const QVariantMap& valores) {
    for (auto it = valores.begin(); it != valores.end(); ++it)
        d.definir(it.key(), it.value());
}

} // namespace

DadosPessoas::DadosPessoas(Conexao& conexao, const Sessao& sessao)
    : m_conexao(conexao), m_sessao(sessao), m_pessoas(conexao) {
    qryPessoas = novo(conexao, "qryPessoas",
                      "SELECT P.*, E.FANTASIA AS VIRTUAL_EMPRESA FROM PESSOA P LEFT JOIN EMPRESA E ON E.CODIGO = "
                      "P.EMPRESA WHERE P.EMPRESA = :ID /*where*/ /*ordem*/",
                      "PESSOA", {"CODIGO"});
    qryPessoas->parametro(QStringLiteral("ID"), sessao.empresa);
    qryPessoas->commitAposAlterar = true;
    qryPessoas->aoNovoRegistro = [this](ConjuntoDados& d) {
        const EmpresaPessoas e = empresa();
        QVariantMap l = d.linha();
        regras::novaPessoa(l, novaChave(QStringLiteral("PESSOA")), e.codigo, e.uf, e.codMun, e.cidade,
                           QDate::currentDate());
        definirTodos(d, l);
    };
    qryPessoas->antesPostar = [this](ConjuntoDados& d) {
        if (d.estado() == ConjuntoDados::Estado::Inserindo)
            d.definir(QStringLiteral("CODIGO"), novaChave(QStringLiteral("PESSOA")));
        if (d.campo(QStringLiteral("REFERENCIA")).toString().isEmpty())
            d.definir(QStringLiteral("REFERENCIA"), d.campo(QStringLiteral("CODIGO")));
    };

    qryClientes = novo(conexao, "qryClientes",
                       "SELECT * FROM PESSOA WHERE CLI = 'S' AND RAZAO LIKE :RAZAO ORDER BY RAZAO");
    qryFornecedor = novo(conexao, "qryFornecedor",
                         "SELECT CODIGO, RAZAO, UF, CNPJ FROM PESSOA WHERE FORN = 'S' ORDER BY RAZAO");

    qryContatos = novo(conexao, "qryContatos",
                       "SELECT * FROM PESSOA_CONTATO WHERE FK_PESSOA = :CODIGO ORDER BY DATA_HORA DESC, CODIGO",
                       "PESSOA_CONTATO", {"CODIGO"});
    qryContatos->commitAposAlterar = true;
    qryContatos->antesInserir = [this](ConjuntoDados&) {
        if (!gravarPai(*qryPessoas, validarPessoaPendente, QStringLiteral("Grave a pessoa antes de incluir contatos.")))
            return false;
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

    qryCobranca = novo(conexao, "qryCobranca", "SELECT * FROM PESSOA_COBRANCA WHERE FKCLIENTE = :CLIENTE",
                       "PESSOA_COBRANCA");
    qryEntrega = novo(conexao, "qryEntrega", "SELECT * FROM PESSOA_ENTREGA WHERE FKCLIENTE = :CLIENTE",
                      "PESSOA_ENTREGA");

    qryVendedor = novo(conexao, "qryVendedor", "SELECT * FROM VENDEDORES WHERE EMPRESA = :ID /*where*/ /*ordem*/",
                       "VENDEDORES", {"CODIGO"});
    qryVendedor->parametro(QStringLiteral("ID"), sessao.empresa);
    qryVendedor->commitAposAlterar = true;
    qryVdd = novo(conexao, "qryVdd", "SELECT * FROM VENDEDORES ORDER BY NOME");

    qryTransp = novo(conexao, "qryTransp", "SELECT * FROM TRANSPORTADORA WHERE EMPRESA = :ID /*where*/ /*ordem*/",
                     "TRANSPORTADORA", {"CODIGO"});
    qryTransp->parametro(QStringLiteral("ID"), sessao.empresa);
    qryTransp->commitAposAlterar = true;
    qryTransp->antesPostar = [this](ConjuntoDados& d) {
        if (d.estado() == ConjuntoDados::Estado::Inserindo)
            d.definir(QStringLiteral("CODIGO"), novaChave(QStringLiteral("TRANSPORTADORA")));
    };

    qryMotorista = novo(conexao, "qryMotorista",
                        "SELECT * FROM TRANSPORTADORA_MOTORISTA WHERE FK_TRANSPORTADORA = :CODIGO ORDER BY NOME",
                        "TRANSPORTADORA_MOTORISTA", {"CODIGO"});
    qryMotorista->commitAposAlterar = true;
    qryMotorista->antesInserir = [this](ConjuntoDados&) {
        if (!gravarPai(*qryTransp, validarTransportadoraPendente,
                       QStringLiteral("Grave a transportadora antes de incluir motoristas.")))
            return false;
        qryMotorista->parametro(QStringLiteral("CODIGO"), qryTransp->campo(QStringLiteral("CODIGO")));
        return true;
    };
    qryMotorista->aoNovoRegistro = [this](ConjuntoDados& d) {
        d.definir(QStringLiteral("FK_TRANSPORTADORA"), qryTransp->campo(QStringLiteral("CODIGO")));
    };
    qryMotorista->antesPostar = [this](ConjuntoDados& d) {
        if (d.estado() == ConjuntoDados::Estado::Inserindo)
            d.definir(QStringLiteral("CODIGO"), novaChave(QStringLiteral("TRANSPORTADORA_MOTORISTA")));
    };
}

qint64 DadosPessoas::novaChave(const QString& tabela) {
    return proximaChave(m_conexao, tabela, QStringLiteral("CODIGO"));
}

void DadosPessoas::novaPessoa() {
    if (!qryPessoas->aberto())
        qryPessoas->abrir();
    qryPessoas->inserir();
    ConjuntoDados& d = *qryPessoas;
    d.definir(QStringLiteral("TIPO"), Fisica);
    d.definir(QStringLiteral("REGIME_TRIBUTARIO"), QStringLiteral("SIMPLES"));
    for (const char* c : {"TECNICO", "ATENDENTE", "ESTRANGEIRO", "MARKETPLACE"})
        d.definir(QLatin1String(c), QStringLiteral("N"));
}

Verificacao DadosPessoas::gravarPessoa(const Confirmar& confirmar) {
    if (!pendente(*qryPessoas))
        return {};
    const Verificacao v =
        m_pessoas.verificar(qryPessoas->linha(), empresa().bloquearCpf, confirmar);
    if (!v.ok())
        return v;
    if (pendente(*qryContatos))
        qryContatos->postar();
    qryPessoas->postar();
    m_conexao.commit();
    return v;
}

void DadosPessoas::abrirContatos() {
    qryContatos->parametro(QStringLiteral("CODIGO"), qryPessoas->campo(QStringLiteral("CODIGO")));
    qryContatos->reabrir();
}

void DadosPessoas::filtrarVendedores(int coluna, bool decrescente, const QString& texto) {
    FiltroSql filtro({QStringLiteral("CODIGO"), QStringLiteral("NOME")});
    const QString t = texto.trimmed();
    if (!t.isEmpty()) {
        if (coluna == 0) {
            bool numero = false;
            const qlonglong n = t.toLongLong(&numero);
            if (numero)
                filtro.igual(QStringLiteral("CODIGO"), n);
            else
                filtro.condicao(QStringLiteral("1 = 0"));
        } else {
            filtro.texto(QStringLiteral("NOME"), t, FiltroSql::Busca::Inicio);
        }
    }
    filtro.ordenar(coluna == 0 ? QStringLiteral("CODIGO") : QStringLiteral("NOME"), decrescente);
    qryVendedor->filtro() = filtro;
    qryVendedor->parametro(QStringLiteral("ID"), empresa().codigo);
    qryVendedor->reabrir();
}

void DadosPessoas::novoVendedor() {
    if (!qryVendedor->aberto())
        qryVendedor->abrir();
    qryVendedor->inserir();
    ConjuntoDados& d = *qryVendedor;
    d.definir(QStringLiteral("CODIGO"), novaChave(QStringLiteral("VENDEDORES")));
    d.definir(QStringLiteral("ATIVO"), QStringLiteral("S"));
    d.definir(QStringLiteral("CMA"), QVariant(0));
    d.definir(QStringLiteral("CMP"), QVariant(0));
    d.definir(QStringLiteral("EMPRESA"), empresa().codigo);
}

Verificacao DadosPessoas::gravarVendedor() {
    ConjuntoDados& d = *qryVendedor;
    if (!pendente(d))
        return {};
    const Verificacao v = verificarVendedor(d.texto(QStringLiteral("NOME")), paraMoeda(d.campo(QStringLiteral("CMA"))),
                                            paraMoeda(d.campo(QStringLiteral("CMP"))));
    if (!v.ok())
        return v;
    // An empty commission is stored as 0.
    for (const char* c : {"CMA", "CMP"})
        if (d.campo(QLatin1String(c)).toString().trimmed().isEmpty())
            d.definir(QLatin1String(c), QVariant(0));
    d.postar();
    return v;
}

void DadosPessoas::filtrarTransportadoras(int coluna, const QString& texto, SituacaoTransportadora situacao) {
    static const char* const colunas[] = {"CODIGO", "NOME", "APELIDO", "CNPJ", "IE", "CIDADE", "UF"};
    QStringList ordenaveis;
    for (const char* c : colunas)
        ordenaveis << QLatin1String(c);
    if (coluna < 0 || coluna > 6)
        coluna = 0;
    FiltroSql filtro(ordenaveis);
    const QString t = texto.trimmed();
    if (!t.isEmpty()) {
        if (coluna == 0) {
            bool numero = false;
            const qlonglong n = t.toLongLong(&numero);
            if (numero)
                filtro.igual(QStringLiteral("CODIGO"), n);
            else
                filtro.condicao(QStringLiteral("1 = 0"));
        } else {
            const bool porNome = coluna == 1 || coluna == 2 || coluna == 5;
            filtro.texto(QLatin1String(colunas[coluna]), t,
                         porNome && empresa().pesquisaPorParte ? FiltroSql::Busca::QualquerParte
                                                               : FiltroSql::Busca::Inicio);
        }
    }
    if (situacao == SituacaoTransportadora::Ativas)
        filtro.igual(QStringLiteral("ATIVO"), QStringLiteral("S"));
    else if (situacao == SituacaoTransportadora::Inativas)
        filtro.igual(QStringLiteral("ATIVO"), QStringLiteral("N"));
    filtro.ordenar(QLatin1String(colunas[coluna]));
    qryTransp->filtro() = filtro;
    qryTransp->parametro(QStringLiteral("ID"), empresa().codigo);
    qryTransp->reabrir();
}

void DadosPessoas::novaTransportadora() {
    const EmpresaPessoas e = empresa();
    if (!qryTransp->aberto()) {
        qryTransp->parametro(QStringLiteral("ID"), e.codigo);
        qryTransp->abrir();
    }
    qryTransp->inserir();
    ConjuntoDados& d = *qryTransp;
    d.definir(QStringLiteral("CODIGO"), novaChave(QStringLiteral("TRANSPORTADORA")));
    d.definir(QStringLiteral("ATIVO"), QStringLiteral("S"));
    d.definir(QStringLiteral("EMPRESA"), e.codigo);
    d.definir(QStringLiteral("UF"), e.uf);
    d.definir(QStringLiteral("COD_CIDADE"), e.codMun);
    d.definir(QStringLiteral("CIDADE"), e.cidade);
}

Verificacao DadosPessoas::gravarTransportadora() {
    ConjuntoDados& d = *qryTransp;
    if (!pendente(d))
        return {};
    const Verificacao v = verificarCamposTransportadora(d.linha());
    if (!v.ok())
        return v;
    // The city name follows the code, whichever way the code was set.
    const QString cidade = m_pessoas.nomeCidade(d.campo(QStringLiteral("COD_CIDADE")));
    if (!cidade.isNull())
        d.definir(QStringLiteral("CIDADE"), cidade);
    if (pendente(*qryMotorista))
        qryMotorista->postar();
    d.postar();
    return v;
}

void DadosPessoas::abrirMotoristas() {
    qryMotorista->parametro(QStringLiteral("CODIGO"), qryTransp->campo(QStringLiteral("CODIGO")));
    qryMotorista->reabrir();
}

} // namespace ortaga::pessoas
