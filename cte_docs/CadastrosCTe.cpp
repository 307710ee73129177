/*
 * Maintains the records that CT-e documents refer to: service takers, senders, recipients,
 * vehicles and the trailers hung on them. Each register hands CadastroRegistros a definition with
 * its table, key, columns and a SELECT holding where and order markers, then overrides the steps
 * that need rules of their own. New rows take defaults from the session, and validation both
 * checks a row and rewrites it in place into the form to be stored. The registers with an address
 * also fill rows from a CEP or CNPJ search, taking the city code from one shared lookup. Trailers
 * bypass the base class and are written with their own SQL.
 */
#include "CadastrosCTe.h"

#include "CTeDocsInterno.h"
#include "Decimal.h"
#include "Empresas.h"
#include "Erro.h"
#include "Manifestos.h"
#include "Numerador.h"
#include "OrtaValidador.h"
#include "Rotinas.h"
#include "Telas.h"

#include <QRegularExpression>

namespace ortaga::cte_docs {

using pessoas::ColunasEndereco;
using pessoas::Juridica;

namespace {

// Key column of takers, senders, recipients and trailers alike; vehicles are the exception, keyed
// by PLACA.
const QString Codigo = QStringLiteral("CODIGO");

// Trimming comes first so that leading blanks do not use up the width, and the cut comes last
// because upper-casing can lengthen a text: "ß" becomes "SS".
QString maiusculas(const QString& s, int largura) {
    return s.trimmed().toUpper().left(largura);
}

// Text columns of a row in upper case and cut to their widths; other columns untouched.
void tidy(Registro& linha, std::initializer_list<std::pair<const char*, int>> larguras) {
    for (const auto& [coluna, largura] : larguras) {
        const QString nome = QLatin1String(coluna);
        // A column missing from the row must stay missing, and a null must stay null: going
        // through toString() would turn it into an empty text.
        if (linha.contem(nome) && !linha.valor(nome).isNull())
            linha.definir(nome, maiusculas(linha.valor(nome).toString(), largura));
    }
}

// A code typed in a box: the number, or null when the box holds none.
void inteiroOuNulo(Registro& linha, const QString& coluna) {
    // An absent column is left absent, so a row that carries only some of the columns does not end
    // up setting this one to null.
    if (!linha.contem(coluna))
        return;
    bool ok = false;
    // "12" gives 12, while "", "12a" or a number too large for an int leave ok false and the
    // column null. Nothing is thrown: bad input is treated like an empty box.
    const int n = linha.texto(coluna).toInt(&ok);
    linha.definir(coluna, ok ? QVariant(n) : QVariant());
}

// A weight typed in the Brazilian form ("1.234,5"), exact with 3 places; blank is null.
void peso(Registro& linha, const char* coluna, const char* rotulo) {
    const QString nome = QLatin1String(coluna);
    if (!linha.contem(nome))
        return;
    const auto n = pesoDigitado(linha.texto(nome), nome, QString::fromUtf8(rotulo));
    // The amount is handed on as text with 3 places, not as a double, so no binary rounding enters
    // between the typed value and the parameter.
    linha.definir(nome, n ? QVariant(n->toString(3)) : QVariant());
}

// Runs a query for a choice list. The key is taken by position and the description by name, so the
// SQL must select the key first and have a column called DESCRICAO.
Lista lista(const Conexao& conexao, const QString& sql) {
    Lista r;
    Consulta c(conexao, sql);
    c.executar();
    while (c.proximo())
        r << ItemLista{c.valor(0), c.texto(QStringLiteral("DESCRICAO"))};
    return r;
}

// The numbers agree with the widths used in the validarRegistro and valoresDaEmpresa of each
// register: 50 for ENDERECO, 35 for BAIRRO, then 40 for MUNICIPIO here and 35 for CIDADE below.
// Change them together, or an address found by CEP would be cut differently from a typed one.
const ColunasEndereco ColunasTomador{"ENDERECO", "BAIRRO", "", "MUNICIPIO", "CODMUN", "UF", 50, 35, 0, 40};
const ColunasEndereco ColunasParte{"ENDERECO", "BAIRRO", "", "CIDADE", "ID_CIDADE", "UF", 50, 35, 0, 35};

} // namespace

// Loads the whole city table in one pass, sorted by name. CODIGO and CODUF are read by position,
// so the order of the selected columns matters; a null in either becomes 0.
QList<CidadeIBGE> cidadesCTe(const Conexao& conexao) {
    QList<CidadeIBGE> r;
    Consulta c(conexao, QStringLiteral("SELECT CODIGO, DESCRICAO, CODUF, UF FROM CIDADE ORDER BY DESCRICAO"));
    c.executar();
    while (c.proximo())
        r << CidadeIBGE{c.valor(0).toInt(), c.texto(QStringLiteral("DESCRICAO")).trimmed(),
                        c.valor(2).toInt(), c.texto(QStringLiteral("UF")).trimmed()};
    return r;
}

// Reduces a plate to its letters A to Z and digits, at most 7 of them: "abc-1d23" becomes
// "ABC1D23". Upper-casing has to come first, as the filter drops lower-case letters. Text with no
// usable character gives an empty result, which the callers treat as a missing plate.
QString placaNormalizada(const QString& placa) {
    QString r;
    for (const QChar c : placa.toUpper())
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c.isDigit())
            r += c;
    return r.left(7);
}

// Three outcomes: blank text gives no value, a readable number of zero or more is returned, and
// anything unreadable or negative throws an error tied to the column, with the label in its
// message.
std::optional<Decimal<3>> pesoDigitado(const QString& texto, const QString& coluna, const QString& rotulo) {
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const auto n = Decimal<3>::parse(t);
    if (!n || *n < Decimal<3>())
        throw ErroCampo(coluna, QStringLiteral("Valor inválido em \"%1\"!").arg(rotulo));
    return n;
}

// Registers with an address
// ----------------------------------------------------------------------------------

CadastroComEndereco::CadastroComEndereco(Conexao& conexao, const Sessao& sessao, Definicao definicao,
                                         ColunasEndereco colunas)
    : CadastroRegistros(conexao, sessao, std::move(definicao)), m_colunas(colunas) {}

// Both the CEP and the CNPJ searches get their city code here, so the same name and UF lead to the
// same code by either path.
int CadastroComEndereco::codigoCidade(const QString& nome, const QString& uf) const {
    return BuscaCodigoIbge(m_conexao, nome, uf);
}

// Checks that the chosen city lies in the typed UF: a city recorded under SP beside a typed RJ is
// refused. It judges only the pair; whether either one is required is left to each register's own
// validation.
void CadastroComEndereco::exigirCidadeDaUf(const Registro& linha) const {
    const QString colunaCidade = QLatin1String(m_colunas.codigoCidade);
    const QString uf = textoCampo(linha, QLatin1String(m_colunas.uf)).toUpper();
    // A null code reads as 0, so a row without a city, or without a UF, leaves by the return below
    // and no query is run.
    const int codigo = linha.valor(colunaCidade).toInt();
    if (codigo <= 0 || uf.isEmpty())
        return;
    Consulta c(m_conexao, QStringLiteral("SELECT DESCRICAO, UF FROM CIDADE WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), codigo).executar();
    if (!c.proximo())
        throw ErroCampo(colunaCidade,
                        QStringLiteral("Cidade %1 não encontrada no cadastro de cidades!").arg(codigo));
    // Trimmed and upper-cased like the typed side, so that padding or letter case in the table
    // cannot make equal states look different.
    const QString estado = c.texto(QStringLiteral("UF")).trimmed().toUpper();
    if (estado != uf)
        throw ErroCampo(colunaCidade, QStringLiteral("A cidade %1 - %2 não é da UF %3!")
                                          .arg(c.texto(QStringLiteral("DESCRICAO")).trimmed(), estado, uf));
}

// Turns a CEP into a row with this register's own column names. No match returns no value rather
// than an error, and when several addresses come back the first one is used.
std::optional<Registro> CadastroComEndereco::porCep(pessoas::TOrtaCEP& cep, const QString& numero) {
    const QList<pessoas::EnderecoCep> enderecos = cep.BuscarPorCEP(numero);
    if (enderecos.isEmpty())
        return std::nullopt;
    const auto porNome = [this](const QString& n, const QString& uf) { return codigoCidade(n, uf); };
    // The values come out already named and sized by m_colunas, which is why one routine can serve
    // tables whose city columns differ. The city code it sets is replaced just below.
    QVariantMap v = pessoas::valoresDoCep(enderecos.first(), m_colunas, porNome);
    // The register keeps the code of its own city table: a city it does not have leaves 0.
    v.insert(QLatin1String(m_colunas.codigoCidade),
             codigoCidade(v.value(QLatin1String(m_colunas.cidade)).toString(),
                          v.value(QLatin1String(m_colunas.uf)).toString()));
    return registroCom(v);
}

// Fills a row from a company search by CNPJ. The person type must equal Juridica once trimmed, and
// the number must pass validation, before any search is made; both refusals are plain errors, not
// tied to a column.
Registro CadastroComEndereco::porCnpj(TDMRotinas& rotinas, const QString& tipo, const QString& documento) {
    if (tipo.trimmed() != Juridica)
        throw Erro(QStringLiteral("Não é possivel buscar informações de pessoas físicas!"));
    if (const QString erro = validador::ValidarCNPJ(documento); !erro.isEmpty())
        throw Erro(erro);
    // The answer is read from the shared Pessoa object, so it is emptied before the search;
    // otherwise fields of an earlier company could be taken for this one's.
    rotinas.Pessoa.Clear();
    rotinas.BuscaCNPJ(pessoas::semPontuacao(documento));
    Registro v = valoresDaEmpresa(rotinas.Pessoa);
    // Done after valoresDaEmpresa because the lookup reads the city and UF from the row under this
    // register's column names, already upper-cased and cut to width.
    v.definir(QLatin1String(m_colunas.codigoCidade),
              codigoCidade(v.texto(QLatin1String(m_colunas.cidade)), v.texto(QLatin1String(m_colunas.uf))));
    return v;
}

// Service takers
// ---------------------------------------------------------------------------------------------

CadastroTomadores::CadastroTomadores(Conexao& conexao, const Sessao& sessao)
    : CadastroComEndereco(
          conexao, sessao,
          {QStringLiteral("TOMADOR"),
           Codigo,
           {Codigo, QStringLiteral("RAZAO"), QStringLiteral("FANTASIA"), QStringLiteral("FONE"),
            QStringLiteral("ENDERECO"), QStringLiteral("NUMERO"), QStringLiteral("BAIRRO"),
            QStringLiteral("CODMUN"), QStringLiteral("MUNICIPIO"), QStringLiteral("UF"),
            QStringLiteral("CEP"), QStringLiteral("FKEMPRESA"), QStringLiteral("TIPO"),
            QStringLiteral("CNPJ"), QStringLiteral("IE")},
           {Codigo, QStringLiteral("CODIGO_TEXTO"), QStringLiteral("RAZAO")},
           {Codigo, QStringLiteral("RAZAO")},
           QStringLiteral("SELECT * FROM (SELECT T.*, CAST(T.CODIGO AS VARCHAR(11)) AS CODIGO_TEXTO "
                          "FROM TOMADOR T) X /*where*/ /*ordem*/")},
          ColunasTomador) {}

// Lets a code be searched by its first digits. A condition on CODIGO other than equality is moved
// to CODIGO_TEXTO, the cast made in this register's SELECT, so "12" finds 12, 120 and 1234.
// Equality stays on the numeric column. The request is copied because its conditions are
// rewritten.
QList<Registro> CadastroTomadores::listarRegistros(const PedidoLista& pedido) {
    PedidoLista p = pedido;
    for (CondicaoLista& c : p.condicoes)
        if (c.coluna.compare(Codigo, Qt::CaseInsensitive) == 0 && c.tipo != CondicaoLista::Tipo::Igual) {
            // Codes that start with the typed digits; anything else typed finds nothing.
            if (digitos(c.valor.toString()) != c.valor.toString().trimmed())
                return {};
            c.coluna = QStringLiteral("CODIGO_TEXTO");
            c.tipo = CondicaoLista::Tipo::Inicio;
        }
    return CadastroRegistros::listarRegistros(p);
}

// Overrides the base deletion, so a call through the base class is refused as well. The key is not
// looked at.
void CadastroTomadores::excluir(const QVariant&) {
    throw Erro(QStringLiteral("Os tomadores não são excluídos nesta tela."));
}

// A new taker starts as a legal entity located where the session's company is, with that company's
// city, UF and CEP, and is tied to it through FKEMPRESA.
void CadastroTomadores::preencherNovo(Registro& linha) {
    Empresas empresas(m_conexao);
    const QString codMun = empresas.campo(m_sessao.empresa, QStringLiteral("ID_CIDADE"));
    linha.definir(QStringLiteral("TIPO"), Juridica);
    // An empty code becomes null. Converting it directly would give 0, which is a value and not
    // the absence of one.
    linha.definir(QStringLiteral("CODMUN"), codMun.isEmpty() ? QVariant() : QVariant(codMun.toInt()));
    linha.definir(QStringLiteral("MUNICIPIO"), empresas.campo(m_sessao.empresa, QStringLiteral("CIDADE")));
    linha.definir(QStringLiteral("UF"), empresas.campo(m_sessao.empresa, QStringLiteral("UF")));
    linha.definir(QStringLiteral("CEP"), empresas.campo(m_sessao.empresa, QStringLiteral("CEP")));
    linha.definir(QStringLiteral("FKEMPRESA"), m_sessao.empresa);
}

// Prepares a taker for writing: columns that must not be saved are taken out, the city is checked,
// required names are tested, and only then are the texts upper-cased and cut.
void CadastroTomadores::validarRegistro(Registro& linha, bool inserindo) {
    // An existing taker keeps the company it was created under; only an insert may carry
    // FKEMPRESA.
    if (!inserindo)
        linha.limpar(QStringLiteral("FKEMPRESA"));
    // This column exists only in the SELECT, as a cast of the code, so TOMADOR has nowhere to
    // store it.
    linha.limpar(QStringLiteral("CODIGO_TEXTO"));
    inteiroOuNulo(linha, QStringLiteral("CODMUN"));
    exigirCidadeDaUf(linha);
    if (textoCampo(linha, QStringLiteral("RAZAO")).isEmpty())
        throw ErroCampo(QStringLiteral("RAZAO"), QStringLiteral("Informe a Razão Social do Tomador !"));
    if (textoCampo(linha, QStringLiteral("FANTASIA")).isEmpty())
        throw ErroCampo(QStringLiteral("FANTASIA"), QStringLiteral("Informe a Fantasia do Tomador !"));
    tidy(linha, {{"RAZAO", 50},
                 {"FANTASIA", 50},
                 {"FONE", 14},
                 {"ENDERECO", 50},
                 {"NUMERO", 10},
                 {"BAIRRO", 35},
                 {"MUNICIPIO", 40},
                 {"UF", 2},
                 {"TIPO", 10},
                 {"CNPJ", 20},
                 {"IE", 20}});
    // Only the digits are kept, then at most 8 of them: "01310-100" becomes "01310100".
    if (linha.contem(QStringLiteral("CEP")))
        linha.definir(QStringLiteral("CEP"), digitos(linha.texto(QStringLiteral("CEP"))).left(8));
}

// Maps a company search result to taker columns with the same widths as validarRegistro, so what
// the form shows is what gets saved. The city code is left out because porCnpj adds it from the
// name and UF set here.
Registro CadastroTomadores::valoresDaEmpresa(const TPessoa& p) {
    return registroCom({{QStringLiteral("RAZAO"), maiusculas(p.razao, 50)},
                        {QStringLiteral("FANTASIA"), maiusculas(p.fantasia, 50)},
                        {QStringLiteral("ENDERECO"), maiusculas(p.logradouro, 50)},
                        {QStringLiteral("NUMERO"), maiusculas(p.numero, 10)},
                        {QStringLiteral("BAIRRO"), maiusculas(p.bairro, 35)},
                        {QStringLiteral("MUNICIPIO"), maiusculas(p.municipio, 40)},
                        {QStringLiteral("UF"), maiusculas(p.uf, 2)},
                        {QStringLiteral("CEP"), digitos(p.cep).left(8)}});
}

// Senders and recipients
// -------------------------------------------------------------------------------------

namespace {

// Builds one definition for two tables of nearly the same shape. The company number is written
// into the SELECT when the object is built, so a register serves one company for its whole life.
// The chained arg() calls fill the lowest marker first: the table name goes to %1 and the company
// to %2, and swapping them would break the query.
CadastroRegistros::Definicao definicaoParte(CadastroPartesCTe::Papel papel, int empresa) {
    const QString tabela = papel == CadastroPartesCTe::Papel::Remetente ? QStringLiteral("CTE_REMETENTE")
                                                                        : QStringLiteral("CTE_DESTINATARIO");
    QStringList colunas{Codigo,
                        QStringLiteral("NOME"),
                        QStringLiteral("PESSOA"),
                        QStringLiteral("CNPJ"),
                        QStringLiteral("IE"),
                        QStringLiteral("ENDERECO"),
                        QStringLiteral("NUMERO"),
                        QStringLiteral("BAIRRO"),
                        QStringLiteral("ID_CIDADE"),
                        QStringLiteral("CIDADE"),
                        QStringLiteral("UF"),
                        QStringLiteral("CEP"),
                        QStringLiteral("FONE"),
                        QStringLiteral("FK_EMPRESA"),
                        QStringLiteral("FK_USUARIO"),
                        QStringLiteral("ATIVO")};
    if (papel == CadastroPartesCTe::Papel::Remetente)
        colunas << QStringLiteral("CONTRIBUINTE");
    // Only the current company's rows, for the list and for reading one row alike.
    return {tabela,
            Codigo,
            colunas,
            {Codigo, QStringLiteral("NOME")},
            {Codigo, QStringLiteral("NOME")},
            QStringLiteral("SELECT * FROM (SELECT P.*, E.RAZAO AS VIRTUAL_EMPRESA FROM %1 P "
                           "LEFT JOIN EMPRESA E ON E.CODIGO = P.FK_EMPRESA WHERE P.FK_EMPRESA = %2) X "
                           "/*where*/ /*ordem*/")
                .arg(tabela)
                .arg(empresa)};
}

} // namespace

// The role is passed to definicaoParte as a parameter because the base class is built before
// m_papel has a value.
CadastroPartesCTe::CadastroPartesCTe(Conexao& conexao, const Sessao& sessao, Papel papel)
    : CadastroComEndereco(conexao, sessao, definicaoParte(papel, sessao.empresa), ColunasParte),
      m_papel(papel) {}

// Deletes a sender or recipient only after the user's rights, the row's existence and its use in
// documents have been checked, in that order. Each failed check throws, so the base deletion at
// the end is reached only when all have passed.
void CadastroPartesCTe::excluir(const QVariant& chave) {
    // Rights are kept by form name, so a user may be allowed to delete senders and not recipients.
    const QString formulario =
        m_papel == Papel::Remetente ? QStringLiteral("frmRemetente") : QStringLiteral("frmDestinatario");
    if (!Telas(m_conexao).direitos(formulario, m_sessao.usuario).excluir)
        throw Erro(QStringLiteral("Você não tem permissão para excluir este registro!"));
    // Reading goes through the SELECT limited to the current company, so a key belonging to
    // another company counts as not found and cannot be deleted from here.
    if (ler(chave).vazio())
        throw Erro(QStringLiteral("Registro não encontrado!"));
    // A sender is looked for only in CTE_MASTER. A recipient can also appear in CTE_DETALHE and in
    // manifests, hence the longer chain. FIRST 1 lets each query stop at the first match.
    if (m_papel == Papel::Remetente) {
        if (existe(QStringLiteral("SELECT FIRST 1 1 FROM CTE_MASTER WHERE FK_REMETENTE = :CHAVE"), chave))
            throw Erro(QStringLiteral("Não é possível excluir: o remetente consta em CT-e."));
    } else if (existe(QStringLiteral("SELECT FIRST 1 1 FROM CTE_MASTER WHERE FK_DESTINATARIO = :CHAVE"),
                      chave) ||
               existe(QStringLiteral("SELECT FIRST 1 1 FROM CTE_DETALHE WHERE FK_DESTINATARIO = :CHAVE"),
                      chave)) {
        throw Erro(QStringLiteral("Não é possível excluir: o destinatário consta em CT-e."));
    } else if (mdfe::destinatarioEmManifesto(m_conexao, chave.toInt())) {
        throw Erro(QStringLiteral("Não é possível excluir: o destinatário consta em MDF-e."));
    }
    CadastroRegistros::excluir(chave);
}

// CONTRIBUINTE is set for senders only, since the recipients' definition does not have that
// column.
void CadastroPartesCTe::preencherNovo(Registro& v) {
    v.definir(QStringLiteral("ATIVO"), 1);
    v.definir(QStringLiteral("FK_EMPRESA"), m_sessao.empresa);
    v.definir(QStringLiteral("FK_USUARIO"), m_sessao.usuario);
    if (m_papel == Papel::Remetente)
        v.definir(QStringLiteral("CONTRIBUINTE"), QStringLiteral("N"));
}

// Checks and normalises a sender or recipient. The tests read the values as typed and stop at the
// first failure, so their order decides which message the user sees; upper-casing and cutting come
// last.
void CadastroPartesCTe::validarRegistro(Registro& linha, bool inserindo) {
    // Comes from the join with EMPRESA and is not a column of either table.
    linha.limpar(QStringLiteral("VIRTUAL_EMPRESA"));
    inteiroOuNulo(linha, QStringLiteral("ID_CIDADE"));
    exigirCidadeDaUf(linha);
    if (!inserindo) {
        // Only what the form edits is written back.
        for (const char* c : {"FK_EMPRESA", "FK_USUARIO", "ATIVO"})
            linha.limpar(QLatin1String(c));
    }
    const QString pessoa = textoCampo(linha, QStringLiteral("PESSOA"));
    const QString documento = textoCampo(linha, QStringLiteral("CNPJ"));
    if (pessoa.isEmpty())
        throw ErroCampo(QStringLiteral("PESSOA"), QStringLiteral("Digite o Tipo de Pessoa!"));
    if (documento.isEmpty())
        throw ErroCampo(QStringLiteral("CNPJ"), QStringLiteral("Digite CNPJ!"));
    if (textoCampo(linha, QStringLiteral("NOME")).isEmpty())
        throw ErroCampo(QStringLiteral("NOME"), QStringLiteral("Digite NOME!"));
    // Any other type of person is treated as an individual, and its document is then checked as a
    // CPF.
    const bool juridica = pessoa == Juridica;
    QString erro;
    // CpfVazio and CnpjVazio are accepted without going through the validator, each only for its
    // own type of person. Every other document must pass, and erro stays empty when it does.
    if (!juridica && documento != pessoas::CpfVazio)
        erro = validador::ValidarCPF(documento);
    else if (juridica && documento != pessoas::CnpjVazio)
        erro = validador::ValidarCNPJ(documento);
    if (!erro.isEmpty())
        throw ErroCampo(QStringLiteral("CNPJ"), erro, Mensagens::Tipo::Erro);
    const QString ie = textoCampo(linha, QStringLiteral("IE"));
    // The IE is checked for companies only, and "0" skips the check. The roles differ on a blank:
    // a sender's blank IE still goes to the validator, while a recipient's is accepted as it is.
    const bool conferirIE =
        juridica && ie != QLatin1String("0") && (m_papel == Papel::Remetente || !ie.isEmpty());
    if (conferirIE) {
        // The UF is passed along because the rules for a valid IE differ from state to state.
        if (const QString e = validador::ValidarIE(ie, textoCampo(linha, QStringLiteral("UF"))); !e.isEmpty())
            throw ErroCampo(QStringLiteral("IE"), e, Mensagens::Tipo::Erro);
    }
    if (textoCampo(linha, QStringLiteral("ENDERECO")).isEmpty())
        throw ErroCampo(QStringLiteral("ENDERECO"), QStringLiteral("Digite ENDEREÇO!"));
    if (textoCampo(linha, QStringLiteral("BAIRRO")).isEmpty())
        throw ErroCampo(QStringLiteral("BAIRRO"), QStringLiteral("Digite BAIRRO!"));
    // The name is what is tested, but the error is attached to ID_CIDADE, the column of the city's
    // code.
    if (textoCampo(linha, QStringLiteral("CIDADE")).isEmpty())
        throw ErroCampo(QStringLiteral("ID_CIDADE"), QStringLiteral("Digite MUNICIPIO!"));
    if (textoCampo(linha, QStringLiteral("UF")).isEmpty())
        throw ErroCampo(QStringLiteral("UF"), QStringLiteral("Digite UF!"));
    // CIDADE and FONE are narrower here than for takers, 35 and 12 against 40 and 14, so the two
    // lists cannot be shared. CONTRIBUINTE may be listed for both roles because absent columns are
    // skipped.
    tidy(linha, {{"NOME", 50},
                 {"PESSOA", 10},
                 {"CNPJ", 20},
                 {"IE", 20},
                 {"ENDERECO", 50},
                 {"NUMERO", 10},
                 {"BAIRRO", 35},
                 {"CIDADE", 35},
                 {"UF", 2},
                 {"FONE", 12},
                 {"CONTRIBUINTE", 1}});
    if (linha.contem(QStringLiteral("CEP")))
        linha.definir(QStringLiteral("CEP"), digitos(linha.texto(QStringLiteral("CEP"))).left(8));
}

// Differs from the takers' version in its column names, in the 35 places for the city and in
// carrying no trade name, for which these tables have no column.
Registro CadastroPartesCTe::valoresDaEmpresa(const TPessoa& p) {
    return registroCom({{QStringLiteral("NOME"), maiusculas(p.razao, 50)},
                        {QStringLiteral("ENDERECO"), maiusculas(p.logradouro, 50)},
                        {QStringLiteral("NUMERO"), maiusculas(p.numero, 10)},
                        {QStringLiteral("BAIRRO"), maiusculas(p.bairro, 35)},
                        {QStringLiteral("CIDADE"), maiusculas(p.municipio, 35)},
                        {QStringLiteral("UF"), maiusculas(p.uf, 2)},
                        {QStringLiteral("CEP"), digitos(p.cep).left(8)}});
}

// Vehicles
// ---------------------------------------------------------------------------------------------------

CadastroVeiculos::CadastroVeiculos(Conexao& conexao, const Sessao& sessao)
    : CadastroRegistros(
          conexao, sessao,
          {QStringLiteral("VEICULOS_CAVALO"),
           QStringLiteral("PLACA"),
           {QStringLiteral("PLACA"), QStringLiteral("DESCRICAO"), QStringLiteral("RENAVAM"),
            QStringLiteral("RNTC"), QStringLiteral("TIPO"), QStringLiteral("CARROCERIA"),
            QStringLiteral("TARA"), QStringLiteral("PESO"), QStringLiteral("MUNICIPIO"), QStringLiteral("UF"),
            QStringLiteral("ATIVO")},
           {QStringLiteral("PLACA"), QStringLiteral("DESCRICAO"), QStringLiteral("RENAVAM"),
            QStringLiteral("RNTC")},
           {QStringLiteral("PLACA"), QStringLiteral("DESCRICAO"), QStringLiteral("RENAVAM"),
            QStringLiteral("RNTC")},
           QStringLiteral("SELECT * FROM (SELECT V.*, T.DESCRICAO AS VIRTUAL_TIPO, C.DESCRICAO AS "
                          "VIRTUAL_CARROCERICA FROM VEICULOS_CAVALO V "
                          "LEFT JOIN VEICULO_TIPO T ON T.CODIGO = V.TIPO "
                          "LEFT JOIN VEICULO_CARROCERIA C ON C.CODIGO = V.CARROCERIA) X /*where*/ /*ordem*/"),
           false}) {}

// PLACA is both the key and an editable field. On an update the original key is put back over
// whatever the row holds, so a plate cannot be renamed: a row stored as "ABC-1234" keeps its
// hyphen even though validarRegistro strips it. An insert has no original key and uses the row's
// plate.
QVariant CadastroVeiculos::gravarRegistro(const Registro& linha, const QVariant& chaveOriginal) {
    Registro l = linha;
    if (!chaveOriginal.isNull())
        l.definir(QStringLiteral("PLACA"), chaveOriginal);
    return CadastroRegistros::gravarRegistro(l, chaveOriginal);
}

// As with takers, the base deletion is closed off for every vehicle.
void CadastroVeiculos::excluir(const QVariant&) {
    throw Erro(QStringLiteral("Os veículos não são excluídos nesta tela."));
}

Lista CadastroVeiculos::tipos() {
    return lista(m_conexao, QStringLiteral("SELECT CODIGO, DESCRICAO FROM VEICULO_TIPO ORDER BY CODIGO"));
}

// ORDER BY 2 sorts by the second selected column, the description, whereas tipos() sorts by code.
Lista CadastroVeiculos::carrocerias() {
    return lista(m_conexao, QStringLiteral("SELECT CODIGO, DESCRICAO FROM VEICULO_CARROCERIA ORDER BY 2"));
}

// Lists the trailers of one tractor in the order of their codes. A blank plate returns an empty
// list without touching the database, which suits a vehicle not yet given a plate.
QList<Registro> CadastroVeiculos::reboques(const QString& placaCavalo) {
    QList<Registro> r;
    if (placaCavalo.trimmed().isEmpty())
        return r;
    Consulta c(m_conexao,
               QStringLiteral("SELECT R.*, C.DESCRICAO AS VIRTUAL_CARROCERIA FROM VEICULOS_REBOQUE R "
                              "LEFT JOIN VEICULO_CARROCERIA C ON C.CODIGO = R.CARROCERIA "
                              "WHERE R.PLACA_CAVALO = :P ORDER BY R.CODIGO"));
    c.bind(QStringLiteral(":P"), placaCavalo.trimmed()).executar();
    // The rows hold exactly these columns, whatever else R.* brings. The last is the description
    // from the join; a body type that is null or not in its table still lists the trailer, with
    // that description null.
    const QStringList colunas{Codigo,
                              QStringLiteral("PLACA_CAVALO"),
                              QStringLiteral("PLACA"),
                              QStringLiteral("MUNICIPIO"),
                              QStringLiteral("UF"),
                              QStringLiteral("RNTC"),
                              QStringLiteral("RENAVAM"),
                              QStringLiteral("TIPO"),
                              QStringLiteral("CARROCERIA"),
                              QStringLiteral("PESO"),
                              QStringLiteral("TARA"),
                              QStringLiteral("VIRTUAL_CARROCERIA")};
    while (c.proximo()) {
        Registro l(colunas);
        for (const QString& col : colunas)
            l.definir(col, c.valor(col));
        r << l;
    }
    return r;
}

// Inserts or updates one trailer and returns its code. Both plates are normalised first, and
// either one being empty throws on PLACA before anything is written.
QVariant CadastroVeiculos::gravarReboque(const QString& placaCavalo, const QVariantMap& reboque) {
    const QString cavalo = placaNormalizada(placaCavalo);
    if (cavalo.isEmpty())
        throw ErroCampo(QStringLiteral("PLACA"), QStringLiteral("Digite a Placa!"));
    const QString placa = placaNormalizada(textoCampo(reboque, QStringLiteral("PLACA")));
    if (placa.isEmpty())
        throw ErroCampo(QStringLiteral("PLACA"), QStringLiteral("Digite a Placa!"));
    // The numeric fields are converted in this copy, while the texts below are read from the
    // original map.
    Registro r = Registro::deMapa(reboque);
    peso(r, "PESO", "Peso");
    peso(r, "TARA", "Tara");
    for (const char* c : {"TIPO", "CARROCERIA"})
        inteiroOuNulo(r, QLatin1String(c));
    // Blank text is stored as null instead of an empty string; the rest is upper-cased and cut to
    // the given width.
    const auto texto = [&](const char* c, int largura) {
        const QString t = textoCampo(reboque, QLatin1String(c));
        return t.isEmpty() ? QVariant() : QVariant(t.toUpper().left(largura));
    };
    // Both statements below share these parameters; each branch adds :K once the code is known.
    Parametros p{{QStringLiteral(":PC"), cavalo},
                 {QStringLiteral(":P"), placa},
                 {QStringLiteral(":M"), texto("MUNICIPIO", 40)},
                 {QStringLiteral(":U"), texto("UF", 2)},
                 {QStringLiteral(":R"), texto("RNTC", 8)},
                 {QStringLiteral(":RV"), texto("RENAVAM", 10)},
                 {QStringLiteral(":T"), r.valor(QStringLiteral("TIPO"))},
                 {QStringLiteral(":C"), r.valor(QStringLiteral("CARROCERIA"))},
                 {QStringLiteral(":PE"), r.valor(QStringLiteral("PESO"))},
                 {QStringLiteral(":TA"), r.valor(QStringLiteral("TARA"))}};
    QVariant codigo = reboque.value(Codigo);
    // A map without CODIGO gives an invalid QVariant, which also counts as null, so a missing code
    // and a null one both mean a new trailer.
    if (codigo.isNull()) {
        // The key is taken before the insert, so it can be bound and then returned without reading
        // the row back.
        codigo = proximaChave(m_conexao, QStringLiteral("VEICULOS_REBOQUE"), Codigo);
        p.emplace_back(QStringLiteral(":K"), codigo);
        m_conexao.executar(
            QStringLiteral("INSERT INTO VEICULOS_REBOQUE (CODIGO, PLACA_CAVALO, PLACA, MUNICIPIO, UF, "
                           "RNTC, RENAVAM, TIPO, CARROCERIA, PESO, TARA) VALUES (:K, :PC, :P, :M, :U, "
                           ":R, :RV, :T, :C, :PE, :TA)"),
            p);
    } else {
        // The tractor's plate is in the WHERE and not in the SET: a trailer cannot be moved to
        // another tractor here, and a code that belongs to another one matches no row.
        p.emplace_back(QStringLiteral(":K"), codigo);
        m_conexao.executar(QStringLiteral("UPDATE VEICULOS_REBOQUE SET PLACA = :P, MUNICIPIO = :M, UF = :U, "
                                          "RNTC = :R, RENAVAM = :RV, TIPO = :T, CARROCERIA = :C, PESO = :PE, "
                                          "TARA = :TA WHERE CODIGO = :K AND PLACA_CAVALO = :PC"),
                           p);
    }
    return codigo;
}

// Gives the rows of reboques() as typed values, for callers that work with Reboque rather than
// column names.
QList<Reboque> CadastroVeiculos::reboquesDoCavalo(const QString& placaCavalo) {
    QList<Reboque> r;
    for (const Registro& l : reboques(placaCavalo)) {
        // Null is kept apart from 0, so a trailer with no type does not come back as type 0.
        const auto inteiro = [&l](const char* c) {
            const QVariant v = l.valor(QLatin1String(c));
            return v.isNull() ? std::nullopt : std::optional<int>(v.toInt());
        };
        const auto decimal = [&l](const char* c) {
            const QVariant v = l.valor(QLatin1String(c));
            return v.isNull() ? std::nullopt : Decimal<3>::parse(v.toString());
        };
        const auto texto = [&l](const char* c) { return l.texto(QLatin1String(c)); };
        // The values are matched to the fields of Reboque by position, so this order has to follow
        // the struct's declaration.
        r << Reboque{l.valor(Codigo).toInt(), texto("PLACA"),   texto("MUNICIPIO"), texto("UF"),
                     texto("RNTC"),           texto("RENAVAM"), inteiro("TIPO"),    inteiro("CARROCERIA"),
                     decimal("PESO"),         decimal("TARA")};
    }
    return r;
}

// Applies the same plate test as gravarReboque without writing, so a trailer can be refused before
// its tractor or the other trailers are saved.
void CadastroVeiculos::verificarReboque(const Reboque& reboque) {
    if (placaNormalizada(reboque.placa).isEmpty())
        throw ErroCampo(QStringLiteral("PLACA"), QStringLiteral("Digite a Placa!"));
}

// Translates a typed trailer to a column map and leaves the checks and the SQL to the other
// overload, so both entries follow the same rules.
int CadastroVeiculos::gravarReboque(const Reboque& reboque, const QString& placaCavalo) {
    const auto inteiro = [](const std::optional<int>& n) { return n ? QVariant(*n) : QVariant(); };
    const auto decimal = [](const std::optional<Decimal<3>>& n) {
        return n ? QVariant(n->toString(3)) : QVariant();
    };
    // A code of 0 or less becomes null, which the other overload reads as a new trailer.
    const QVariantMap l{{Codigo, reboque.codigo > 0 ? QVariant(reboque.codigo) : QVariant()},
                        {QStringLiteral("PLACA"), reboque.placa},
                        {QStringLiteral("MUNICIPIO"), reboque.municipio},
                        {QStringLiteral("UF"), reboque.uf},
                        {QStringLiteral("RNTC"), reboque.rntc},
                        {QStringLiteral("RENAVAM"), reboque.renavam},
                        {QStringLiteral("TIPO"), inteiro(reboque.tipo)},
                        {QStringLiteral("CARROCERIA"), inteiro(reboque.carroceria)},
                        {QStringLiteral("PESO"), decimal(reboque.peso)},
                        {QStringLiteral("TARA"), decimal(reboque.tara)}};
    return gravarReboque(placaCavalo, l).toInt();
}

// The active flag is the text "S" here, unlike the number 1 used for senders and recipients.
void CadastroVeiculos::preencherNovo(Registro& linha) {
    linha.definir(QStringLiteral("ATIVO"), QStringLiteral("S"));
}

// Checks a vehicle and leaves its plate, weights, codes and texts in stored form. The plate is
// normalised before any use, so the empty test, the duplicate test and the saved value all see the
// same text.
void CadastroVeiculos::validarRegistro(Registro& linha, bool inserindo) {
    linha.limpar(QStringLiteral("VIRTUAL_TIPO"));
    // The spelling must match the alias in this register's SELECT. The trailer query names its own
    // column VIRTUAL_CARROCERIA.
    linha.limpar(QStringLiteral("VIRTUAL_CARROCERICA"));
    const QString placa = placaNormalizada(textoCampo(linha, QStringLiteral("PLACA")));
    if (placa.isEmpty())
        throw ErroCampo(QStringLiteral("PLACA"), QStringLiteral("Digite a Placa!"));
    if (textoCampo(linha, QStringLiteral("DESCRICAO")).isEmpty())
        throw ErroCampo(QStringLiteral("DESCRICAO"), QStringLiteral("Digite o Descrição!"));
    // Asked only on insert, because on an update the query would find the vehicle itself.
    // Searching for the normalised plate makes "abc-1234" collide with a stored "ABC1234".
    if (inserindo && existe(QStringLiteral("SELECT 1 FROM VEICULOS_CAVALO WHERE PLACA = :CHAVE"), placa))
        throw ErroCampo(QStringLiteral("PLACA"), QStringLiteral("Placa já cadastrada!"));
    linha.definir(QStringLiteral("PLACA"), placa);
    // A bad weight throws here under its own label; a blank one is stored as null.
    peso(linha, "TARA", "Tara");
    peso(linha, "PESO", "Peso");
    for (const char* c : {"TIPO", "CARROCERIA"})
        inteiroOuNulo(linha, QLatin1String(c));
    // PLACA is not in this list because placaNormalizada has already upper-cased it and cut it to
    // 7.
    tidy(linha,
         {{"DESCRICAO", 30}, {"RENAVAM", 20}, {"RNTC", 8}, {"MUNICIPIO", 40}, {"UF", 2}, {"ATIVO", 1}});
}

} // namespace ortaga::cte_docs
