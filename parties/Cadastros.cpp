/*
 * Holds the registers of people, quick customers, contacts, sellers, carriers and drivers, each a
 * table definition plus hooks on the common CadastroRegistros. A typed struct is turned into a
 * Registro, new people and carriers get their missing defaults, and the generic save takes the row
 * with a null key for an insert or the stored key for an update. The validation hooks change the
 * record in place, so what they convert is what gets saved. Checks that fail become ErroCampo
 * exceptions carrying the field and the kind of message. Contacts and drivers are tied to one
 * owner, given when the register is built.
 */
#include "Cadastros.h"

#include "Numerador.h"
#include "RegrasConjuntos.h"

#include <QDate>
#include <QDateTime>
#include <QSqlRecord>

namespace ortaga::pessoas {

namespace {

// Also runs while ColunasPessoa is being initialised at program start, so it must not come to
// depend on globals of other source files.
QStringList nomes(std::initializer_list<const char*> l) {
    QStringList r;
    for (const char* n : l)
        r << QLatin1String(n);
    return r;
}

// Any kind other than Erro and Informacao gets the plain box.
Mensagens::Tipo tipoMensagem(Verificacao::Tipo t) {
    switch (t) {
    case Verificacao::Tipo::Erro:
        return Mensagens::Tipo::Erro;
    case Verificacao::Tipo::Informacao:
        return Mensagens::Tipo::Informacao;
    default:
        return Mensagens::Tipo::Simples;
    }
}

// Columns the person screens write (the web exchange's and the bank reference columns are left alone).
const QStringList ColunasPessoa = nomes({"CODIGO",
                                         "EMPRESA",
                                         "TIPO",
                                         "CNPJ",
                                         "IE",
                                         "RAZAO",
                                         "FANTASIA",
                                         "ENDERECO",
                                         "NUMERO",
                                         "COMPLEMENTO",
                                         "BAIRRO",
                                         "CODMUN",
                                         "MUNICIPIO",
                                         "UF",
                                         "CEP",
                                         "FONE1",
                                         "FONE2",
                                         "CELULAR1",
                                         "CELULAR2",
                                         "WHATSAPP",
                                         "EMAIL1",
                                         "FOTO",
                                         "SEXO",
                                         "DT_NASC",
                                         "ECIVIL",
                                         "LIMITE",
                                         "OBS",
                                         "CLI",
                                         "FORN",
                                         "FUN",
                                         "FAB",
                                         "TRAN",
                                         "ADM",
                                         "ATIVO",
                                         "PARC",
                                         "MARKETPLACE",
                                         "TECNICO",
                                         "ATENDENTE",
                                         "ESTRANGEIRO",
                                         "CCF",
                                         "SPC",
                                         "FATURA",
                                         "CHEQUE",
                                         "ISENTO",
                                         "REGIME_TRIBUTARIO",
                                         "TIPO_RECEBIMENTO",
                                         "DT_ADMISSAO",
                                         "DT_DEMISSAO",
                                         "SALARIO",
                                         "PAI",
                                         "MAE",
                                         "DT_CADASTRO",
                                         "REFERENCIA"});

CadastroRegistros::Definicao definicaoPessoas() {
    return {QStringLiteral("PESSOA"), QStringLiteral("CODIGO"), ColunasPessoa,
            nomes({"CODIGO", "RAZAO", "FANTASIA", "CNPJ", "IE", "ENDERECO", "MUNICIPIO", "UF",
                   "TIPO_RECEBIMENTO", "CLI", "FUN", "FORN", "ADM", "PARC", "MARKETPLACE", "ATIVO"}),
            nomes({"CODIGO", "RAZAO", "FANTASIA", "CNPJ", "IE", "ENDERECO", "MUNICIPIO", "UF",
                   "TIPO_RECEBIMENTO"}),
            // The final consumer stays off the lists.
            QStringLiteral("SELECT * FROM PESSOA WHERE CODIGO > 0 AND CODIGO <> 1 /*where*/ /*ordem*/")};
}

// A person's typed values as the database takes them: dates, money and digits-only phones and CEP.
void converterPessoa(Registro& l) {
    // Only columns present in the record are converted. An edit from the quick form carries just a
    // few columns, and they must not gain others here.
    for (const char* c : {"DT_NASC", "DT_ADMISSAO", "DT_DEMISSAO"})
        if (l.contem(QLatin1String(c)))
            l.definir(QLatin1String(c), dataDigitada(l.valor(QLatin1String(c)), QLatin1String(c)));
    // The presence test matters most for the money columns: numeroDigitado turns a missing value
    // into 0, so without it a partial record would gain a zero LIMITE, and SALARIO below likewise.
    if (l.contem(QStringLiteral("LIMITE")))
        l.definir(QStringLiteral("LIMITE"), numeroDigitado(l.valor(QStringLiteral("LIMITE")),
                                                           QStringLiteral("LIMITE"), MsgLimiteInvalido));
    if (l.contem(QStringLiteral("SALARIO")))
        l.definir(QStringLiteral("SALARIO"), numeroDigitado(l.valor(QStringLiteral("SALARIO")),
                                                            QStringLiteral("SALARIO"), MsgSalarioInvalido));
    // Brackets and the underscores of an unfilled mask are taken out besides what semPontuacao
    // removes. A null stays null instead of turning into an empty string.
    for (const char* c : {"CEP", "FONE1", "FONE2", "CELULAR1", "CELULAR2", "WHATSAPP"})
        if (l.contem(QLatin1String(c)) && !l.valor(QLatin1String(c)).isNull())
            l.definir(QLatin1String(c), semPontuacao(l.valor(QLatin1String(c)).toString())
                                            .remove(QLatin1Char('('))
                                            .remove(QLatin1Char(')'))
                                            .remove(QLatin1Char('_')));
}

// Defaults of a new person of the session's company (the same as the people dataset's).
QVariantMap padroesPessoa(Pessoas& pessoas, const Sessao& sessao) {
    const EmpresaPessoas e = pessoas.empresa(sessao.empresa);
    QVariantMap l;
    // The code 0 only fills the parameter. CODIGO is removed on the next line, since definirTodos
    // would otherwise write that 0 over a key the record already has.
    regras::novaPessoa(l, 0, e.codigo, e.uf, e.codMun, e.cidade, QDate::currentDate());
    l.remove(QStringLiteral("CODIGO"));
    return l;
}

// A new row takes its key again at the save: another terminal may have used the one shown meanwhile.
Registro comChaveNova(Conexao& conexao, const Registro& linha, const QVariant& chaveOriginal,
                      const QString& tabela) {
    // Works on a copy, so the caller's record keeps the key it was shown with. A null original key
    // is what marks an insert; an update goes through unchanged.
    Registro l = linha;
    if (chaveOriginal.isNull())
        l.definir(QStringLiteral("CODIGO"), proximaChave(conexao, tabela, QStringLiteral("CODIGO")));
    return l;
}

// The defaults a record leaves out (the flags no form shows), under the record's own fields.
Registro comPadroes(Registro linha, const Registro& padroes) {
    // A column the record already has wins, whatever its value; only absent ones are filled. A
    // carrier record without ATIVO takes "S", while one that has its own UF keeps it instead of
    // the company's.
    for (const QString& c : padroes.colunas())
        if (padroes.contem(c) && !linha.contem(c))
            linha.definir(c, padroes.valor(c));
    return linha;
}

// The columns of `valores` set over `linha`.
void definirTodos(Registro& linha, const QVariantMap& valores) {
    // Unlike comPadroes, this overwrites values already in the record, so the order of calls
    // decides which value stays.
    for (auto i = valores.cbegin(); i != valores.cend(); ++i)
        linha.definir(i.key(), i.value());
}

} // namespace

// Turns the result of a check into an exception. It must never return, because exigir and the
// validation hooks go on as if the check had passed once control comes back to them.
void recusar(const Verificacao& v) {
    throw ErroCampo(v.campo, v.mensagem, tipoMensagem(v.tipo));
}

// There are three outcomes, so callers test the optional first and then the date: a null QDate for
// an empty field, a valid date, or nullopt. "15/03/2024" gives a date, while "31/02/2024" fits the
// format but is no real day and gives nullopt.
std::optional<QDate> lerDataDigitada(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty() || semPontuacao(t).remove(QLatin1Char('_')).isEmpty())
        return QDate();
    const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

// Blank text is answered with a default Currency before the parser is reached; any other text is
// accepted or refused by Currency::parse.
std::optional<Currency> lerNumeroDigitado(const QString& texto) {
    if (texto.trimmed().isEmpty())
        return Currency();
    return Currency::parse(texto);
}

QVariant dataDigitada(const QVariant& valor, const QString& coluna) {
    if (valor.isNull())
        return {};
    // Values read from the database may already be dates. They must pass before the text branch,
    // because a QDate turned into text comes out as "2024-03-15", which the dd/MM/yyyy reader
    // would refuse.
    if (valor.typeId() == QMetaType::QDate)
        return valor.toDate().isValid() ? valor : QVariant();
    const auto d = lerDataDigitada(valor.toString());
    if (!d)
        throw ErroCampo(coluna, MsgDataInvalida, Mensagens::Tipo::Erro);
    // An empty mask was read without error but holds no date, so it is stored as null.
    return d->isValid() ? QVariant(*d) : QVariant();
}

// The result may be the integer 0, the value as it came, or text with two decimals, so callers
// that need to calculate convert it first, as the sellers do with paraMoeda.
QVariant numeroDigitado(const QVariant& valor, const QString& coluna, const QString& mensagem) {
    if (valor.isNull() || valor.toString().trimmed().isEmpty())
        return 0;
    // Only text is parsed. A value that is already a number is in the database's form, and reading
    // its text by the Brazilian rules could change the meaning of its decimal point.
    if (valor.typeId() != QMetaType::QString)
        return valor;
    const auto c = lerNumeroDigitado(valor.toString());
    if (!c)
        throw ErroCampo(coluna, mensagem, Mensagens::Tipo::Erro);
    return c->toString(2);
}

// People ----------------------------------------------------------------------------------------------------

CadastroPessoas::CadastroPessoas(Conexao& conexao, const Sessao& sessao, ListaReferencias referencias)
    : CadastroRegistros(conexao, sessao, definicaoPessoas()), m_pessoas(conexao, std::move(referencias)) {}

// Reads by key with its own query instead of the list's, whose filter would hide the final
// consumer. When no row matches, the blank record is returned, which lerPessoa reports as nullopt.
Registro CadastroPessoas::lerRegistro(const QVariant& chave) {
    Registro l = registroVazio();
    Consulta c(m_conexao, QStringLiteral("SELECT * FROM PESSOA WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), chave).executar();
    if (!c.proximo())
        return l;
    // Takes every column the table returns, named by the result itself, including those not in
    // ColunasPessoa.
    const QSqlRecord r = c.query().record();
    for (int i = 0; i < r.count(); ++i)
        l.definir(r.fieldName(i), c.valor(i));
    return l;
}

void CadastroPessoas::preencherNovo(Registro& linha) {
    definirTodos(linha, padroesPessoa(m_pessoas, m_sessao));
}

// Conversion comes first, so the field checks see dates, money and phones in the form that will be
// stored. A value that can't be converted throws before any check runs.
void CadastroPessoas::validarRegistro(Registro& l, bool) {
    converterPessoa(l);
    exigir(verificarCamposPessoa(l.mapa()));
    const QString documento = l.valor(QStringLiteral("CNPJ")).toString();
    // The conditions go from cheap to costly: a blank document or a placeholder, which many people
    // may share, ends the test before the company setting is read, and the search for another
    // holder runs only when the company blocks repeats. The row's own CODIGO is passed so that a
    // person being edited is not taken for a duplicate of itself.
    if (!documento.trimmed().isEmpty() && !placeholderDocumento(documento) &&
        m_pessoas.empresa(m_sessao.empresa).bloquearCpf)
        if (const auto titular = m_pessoas.outroComDocumento(documento, l.valor(QStringLiteral("CODIGO"))))
            recusar({Verificacao::Tipo::Erro,
                     QStringLiteral("Já existe pessoa cadastrada com este CPF/CNPJ!\r\n") + *titular,
                     QStringLiteral("CNPJ")});
}

// REFERENCIA is filled only after the key is settled. If the form showed 120 and the save draws
// 121, an empty REFERENCIA becomes 121; filled earlier, it would keep the code of somebody else.
// The original key is handed on unchanged, still null for an insert.
QVariant CadastroPessoas::gravarRegistro(const Registro& linha, const QVariant& chaveOriginal) {
    Registro l = comChaveNova(m_conexao, linha, chaveOriginal, QStringLiteral("PESSOA"));
    if (l.texto(QStringLiteral("REFERENCIA")).isEmpty())
        l.definir(QStringLiteral("REFERENCIA"), l.valor(QStringLiteral("CODIGO")));
    return CadastroRegistros::gravarRegistro(l, chaveOriginal);
}

// Does not go through the generic delete: Pessoas decides using `direitos`, so the owner of this
// register has to set those rights beforehand. A refusal arrives as a Verificacao and is thrown.
void CadastroPessoas::excluir(const QVariant& chave) {
    exigir(m_pessoas.excluir(chave.toInt(), direitos));
}

// `valores` goes on last, over the defaults. Nothing is saved here.
Pessoa CadastroPessoas::novaPessoa(const QVariantMap& valores) {
    return comValores(internal::pessoa(novo().mapa()), valores);
}

std::optional<Pessoa> CadastroPessoas::lerPessoa(int codigo) {
    const Registro l = ler(codigo);
    return l.vazio() ? std::nullopt : std::optional<Pessoa>(internal::pessoa(l.mapa()));
}

// Converts the struct to a record, and for a new person adds the defaults for columns the struct
// does not supply. An existing person gets no defaults, as they would replace stored values the
// struct leaves out.
int CadastroPessoas::gravar(const Pessoa& pessoa, bool nova) {
    Registro l = registroCom(internal::linha(pessoa));
    if (nova) {
        Registro padroes = registroVazio();
        preencherNovo(padroes);
        l = comPadroes(l, padroes);
    }
    // Calls the overload taking a record and a key, brought in by the using declaration in the
    // class, not this method again. The null key asks for an insert.
    return gravar(l, nova ? QVariant() : QVariant(pessoa.codigo)).toInt();
}

// Quick customer --------------------------------------------------------------------------------------------

CadastroPessoaRapida::CadastroPessoaRapida(Conexao& conexao, const Sessao& sessao)
    : CadastroRegistros(
          conexao, sessao,
          {QStringLiteral("PESSOA"),
           QStringLiteral("CODIGO"),
           nomes({"CODIGO",   "EMPRESA",  "TIPO",        "CNPJ",    "IE",     "RAZAO",     "FANTASIA",
                  "ENDERECO", "NUMERO",   "COMPLEMENTO", "BAIRRO",  "CODMUN", "MUNICIPIO", "UF",
                  "CEP",      "CELULAR1", "LIMITE",      "SALARIO", "ISENTO", "CLI",       "FORN",
                  "FUN",      "FAB",      "TRAN",        "ADM",     "ATIVO",  "CCF",       "SPC",
                  "FATURA",   "CHEQUE",   "DT_CADASTRO"}),
           nomes({"CODIGO"}),
           nomes({"CODIGO"}),
           {}}),
      m_pessoas(conexao) {}

// TIPO and CNPJ are set after the common defaults so that they replace whatever those hold.
void CadastroPessoaRapida::preencherNovo(Registro& l) {
    definirTodos(l, padroesPessoa(m_pessoas, m_sessao));
    l.definir(QStringLiteral("TIPO"), Fisica);
    l.definir(QStringLiteral("CNPJ"), CpfVazio);
}

// The nickname is filled after the checks, so it is taken from a name that has already been
// accepted. A name of 60 characters gives a nickname of its first 50. No search for a repeated
// document is made here.
void CadastroPessoaRapida::validarRegistro(Registro& l, bool) {
    converterPessoa(l);
    exigir(verificarCamposPessoaRapida(l.mapa()));
    // FANTASIA is required: a nickname never typed takes the name rather than failing in the database.
    if (l.texto(QStringLiteral("FANTASIA")).isEmpty())
        l.definir(QStringLiteral("FANTASIA"), l.texto(QStringLiteral("RAZAO")).left(50));
}

// Draws the new key as the full register does, but leaves REFERENCIA alone, which is not among
// this register's columns.
QVariant CadastroPessoaRapida::gravarRegistro(const Registro& linha, const QVariant& chaveOriginal) {
    return CadastroRegistros::gravarRegistro(
        comChaveNova(m_conexao, linha, chaveOriginal, QStringLiteral("PESSOA")), chaveOriginal);
}

Pessoa CadastroPessoaRapida::novaPessoa() {
    return internal::pessoa(novo().mapa());
}

// An empty record means no such customer and becomes nullopt, so callers can tell a missing row
// from one with blank fields.
std::optional<Pessoa> CadastroPessoaRapida::lerPessoa(int codigo) {
    const Registro l = ler(codigo);
    return l.vazio() ? std::nullopt : std::optional<Pessoa>(internal::pessoa(l.mapa()));
}

// Inserts and updates take different paths: an insert carries the whole record with its defaults,
// an update only the columns named below.
int CadastroPessoaRapida::gravar(const Pessoa& pessoa, bool nova) {
    const Registro l = registroCom(internal::linha(pessoa));
    if (nova) {
        Registro padroes = registroVazio();
        preencherNovo(padroes);
        return gravar(comPadroes(l, padroes), QVariant()).toInt();
    }
    // A customer found keeps every column the quick form does not show.
    Registro editados = registroVazio();
    // LIMITE, ISENTO and the role flags are left out on purpose, since the struct may hold other
    // values for them than the stored row. A new field on the quick form has to be added here, or
    // its edits will not be saved. RAZAO and FANTASIA must stay, as validarRegistro reads both.
    for (const char* c : {"CODIGO", "RAZAO", "FANTASIA", "CEP", "ENDERECO", "NUMERO", "BAIRRO", "COMPLEMENTO",
                          "CODMUN", "MUNICIPIO", "UF", "CELULAR1"})
        editados.definir(QLatin1String(c), l.valor(QLatin1String(c)));
    return gravar(editados, pessoa.codigo).toInt();
}

// Contacts --------------------------------------------------------------------------------------------------

CadastroContatos::CadastroContatos(Conexao& conexao, const Sessao& sessao, QVariant pessoa)
    : CadastroRegistros(
          conexao, sessao,
          {QStringLiteral("PESSOA_CONTATO"),
           QStringLiteral("CODIGO"),
           nomes({"CODIGO", "FK_PESSOA", "DATA_HORA", "TITULO", "MOTIVO", "DATA_RETORNO", "FK_USUARIO",
                  "FK_EMPRESA"}),
           nomes({"FK_PESSOA"}),
           {},
           QStringLiteral("SELECT * FROM PESSOA_CONTATO /*where*/ ORDER BY DATA_HORA DESC, CODIGO")}),
      m_pessoa(std::move(pessoa)) {}

// Only the person is given as a condition. The order is fixed in the list's SQL, where CODIGO
// settles contacts with the same DATA_HORA.
QList<Registro> CadastroContatos::contatos() {
    PedidoLista p;
    p.condicoes << CondicaoLista{QStringLiteral("FK_PESSOA"), CondicaoLista::Tipo::Igual, m_pessoa};
    return listar(p);
}

QList<Contato> CadastroContatos::lista() {
    QList<Contato> r;
    for (const Registro& l : contatos())
        r << internal::contato(l.mapa());
    return r;
}

Contato CadastroContatos::novoContato() {
    return internal::contato(novo().mapa());
}

// The flag `novo` hides the inherited method novo() inside this body. No defaults are merged for a
// new contact, so the record goes to the save as the struct gives it; start from novoContato to
// have the stamp filled.
int CadastroContatos::gravar(const Contato& contato, bool novo) {
    const Registro l = registroCom(internal::linha(contato));
    if (novo)
        return gravar(l, QVariant()).toInt();
    // The stamp of a contact stays as it was recorded.
    Registro editados = registroVazio();
    // DATA_HORA, FK_USUARIO and FK_EMPRESA are not copied. FK_PESSOA is missing too, but
    // validarRegistro sets it.
    for (const char* c : {"CODIGO", "TITULO", "MOTIVO", "DATA_RETORNO"})
        editados.definir(QLatin1String(c), l.valor(QLatin1String(c)));
    return gravar(editados, contato.codigo).toInt();
}

void CadastroContatos::preencherNovo(Registro& l) {
    l.definir(QStringLiteral("FK_PESSOA"), m_pessoa);
    // The moment is taken when the blank contact is created, not when it is saved.
    l.definir(QStringLiteral("DATA_HORA"), QDateTime::currentDateTime());
    l.definir(QStringLiteral("FK_USUARIO"), m_sessao.usuario);
    l.definir(QStringLiteral("FK_EMPRESA"), m_sessao.empresa);
}

void CadastroContatos::validarRegistro(Registro& l, bool) {
    // The owner is imposed whatever the record says, so a contact can't be moved to another person
    // through this register.
    l.definir(QStringLiteral("FK_PESSOA"), m_pessoa);
    l.definir(QStringLiteral("DATA_RETORNO"),
              dataDigitada(l.valor(QStringLiteral("DATA_RETORNO")), QStringLiteral("DATA_RETORNO")));
}

// Sellers ---------------------------------------------------------------------------------------------------

CadastroVendedores::CadastroVendedores(Conexao& conexao, const Sessao& sessao)
    : CadastroRegistros(conexao, sessao,
                        {QStringLiteral("VENDEDORES"),
                         QStringLiteral("CODIGO"),
                         nomes({"CODIGO", "NOME", "EMPRESA", "ATIVO", "CMA", "CMP"}),
                         nomes({"CODIGO", "NOME", "EMPRESA"}),
                         nomes({"CODIGO", "NOME"}),
                         {}}) {}

int CadastroVendedores::empresa() {
    // Uses the code of the company record that Pessoas finds for the session, so that lists and
    // new sellers agree on the same company.
    return Pessoas(m_conexao).empresa(m_sessao.empresa).codigo;
}

QList<Registro> CadastroVendedores::listarRegistros(const PedidoLista& pedido) {
    // The request is copied and the company condition is added to those already there, so the
    // caller's own filters still apply.
    PedidoLista p = pedido;
    p.condicoes << CondicaoLista{QStringLiteral("EMPRESA"), CondicaoLista::Tipo::Igual, empresa()};
    return CadastroRegistros::listarRegistros(p);
}

// Refuses for every key, so the inherited delete can't be reached through this override.
void CadastroVendedores::excluir(const QVariant&) {
    throw Erro(QStringLiteral("Vendedores não são excluídos."));
}

void CadastroVendedores::preencherNovo(Registro& l) {
    l.definir(QStringLiteral("ATIVO"), QStringLiteral("S"));
    l.definir(QStringLiteral("CMA"), 0);
    l.definir(QStringLiteral("CMP"), 0);
    l.definir(QStringLiteral("EMPRESA"), empresa());
}

void CadastroVendedores::validarRegistro(Registro& l, bool) {
    const QString nome = l.valor(QStringLiteral("NOME")).toString();
    // Checks the name alone first, with zero commissions. A missing name is then reported before a
    // commission that can't be read, which would throw from numeroDigitado.
    exigir(verificarVendedor(nome, Currency(), Currency()));
    const QVariant cma = numeroDigitado(l.valor(QStringLiteral("CMA")), QStringLiteral("CMA"),
                                        QStringLiteral("Comissão à vista inválida!"));
    const QVariant cmp = numeroDigitado(l.valor(QStringLiteral("CMP")), QStringLiteral("CMP"),
                                        QStringLiteral("Comissão à prazo inválida!"));
    // Second pass with the real commissions, now known to be numbers. The record takes the
    // converted values only after this check, so a refusal leaves both as typed.
    exigir(verificarVendedor(nome, paraMoeda(cma), paraMoeda(cmp)));
    l.definir(QStringLiteral("CMA"), cma);
    l.definir(QStringLiteral("CMP"), cmp);
}

// Carriers --------------------------------------------------------------------------------------------------

CadastroTransportadoras::CadastroTransportadoras(Conexao& conexao, const Sessao& sessao)
    : CadastroRegistros(
          conexao, sessao,
          {QStringLiteral("TRANSPORTADORA"),
           QStringLiteral("CODIGO"),
           nomes({"CODIGO", "EMPRESA", "PESSOA", "CNPJ", "IE", "NOME", "APELIDO", "ENDERECO", "NUMERO",
                  "BAIRRO", "COD_CIDADE", "CIDADE", "UF", "CEP", "ATIVO"}),
           nomes({"CODIGO", "NOME", "APELIDO", "CNPJ", "IE", "CIDADE", "UF", "ATIVO", "EMPRESA"}),
           nomes({"CODIGO", "NOME", "APELIDO", "CNPJ", "IE", "CIDADE", "UF"}),
           {}}),
      m_pessoas(conexao) {}

QList<Registro> CadastroTransportadoras::listarRegistros(const PedidoLista& pedido) {
    PedidoLista p = pedido;
    // Overrides the direction asked for by the caller; the other settings of the request are kept.
    p.decrescente = false;
    p.condicoes << CondicaoLista{QStringLiteral("EMPRESA"), CondicaoLista::Tipo::Igual,
                                 m_pessoas.empresa(m_sessao.empresa).codigo};
    return CadastroRegistros::listarRegistros(p);
}

void CadastroTransportadoras::excluir(const QVariant&) {
    throw Erro(QStringLiteral("Transportadoras não são excluídas."));
}

void CadastroTransportadoras::preencherNovo(Registro& l) {
    // The company is read once, so its code, state and city come from the same record.
    const EmpresaPessoas e = m_pessoas.empresa(m_sessao.empresa);
    l.definir(QStringLiteral("ATIVO"), QStringLiteral("S"));
    l.definir(QStringLiteral("EMPRESA"), e.codigo);
    l.definir(QStringLiteral("UF"), e.uf);
    l.definir(QStringLiteral("COD_CIDADE"), e.codMun);
    l.definir(QStringLiteral("CIDADE"), e.cidade);
}

void CadastroTransportadoras::validarRegistro(Registro& l, bool) {
    exigir(verificarCamposTransportadora(l.mapa()));
    // The CEP is cleaned after the checks, so those see it as typed: "01310-100" is stored as
    // "01310100". A record without the column does not gain an empty one.
    if (l.contem(QStringLiteral("CEP")))
        l.definir(QStringLiteral("CEP"), semPontuacao(l.valor(QStringLiteral("CEP")).toString()).left(8));
    // The city name follows the code, whichever way the code was set.
    const QString cidade = m_pessoas.nomeCidade(l.valor(QStringLiteral("COD_CIDADE")));
    // A null name leaves CIDADE as it was typed, so a code with no known city does not erase it.
    if (!cidade.isNull())
        l.definir(QStringLiteral("CIDADE"), cidade);
}

// The key is drawn for TRANSPORTADORA, this register's own table; passing another table's name
// would number carriers by the wrong keys.
QVariant CadastroTransportadoras::gravarRegistro(const Registro& linha, const QVariant& chaveOriginal) {
    return CadastroRegistros::gravarRegistro(
        comChaveNova(m_conexao, linha, chaveOriginal, QStringLiteral("TRANSPORTADORA")), chaveOriginal);
}

TransportadoraCadastro CadastroTransportadoras::novaTransportadora() {
    return internal::transportadora(novo().mapa());
}

std::optional<TransportadoraCadastro> CadastroTransportadoras::lerTransportadora(int codigo) {
    const Registro l = ler(codigo);
    return l.vazio() ? std::nullopt
                     : std::optional<TransportadoraCadastro>(internal::transportadora(l.mapa()));
}

// Works as the save of people does: defaults fill only what a new carrier lacks, and an existing
// one is sent without them, so a stored EMPRESA or city is not replaced by the company's.
int CadastroTransportadoras::gravar(const TransportadoraCadastro& transportadora, bool nova) {
    Registro l = registroCom(internal::linha(transportadora));
    if (nova) {
        Registro padroes = registroVazio();
        preencherNovo(padroes);
        l = comPadroes(l, padroes);
    }
    return gravar(l, nova ? QVariant() : QVariant(transportadora.codigo)).toInt();
}

// Drivers ---------------------------------------------------------------------------------------------------

CadastroMotoristas::CadastroMotoristas(Conexao& conexao, const Sessao& sessao, QVariant transportadora)
    : CadastroRegistros(
          conexao, sessao,
          {QStringLiteral("TRANSPORTADORA_MOTORISTA"),
           QStringLiteral("CODIGO"),
           nomes({"CODIGO", "FK_TRANSPORTADORA", "NOME", "CPF", "CNH", "VALIDADE"}),
           nomes({"FK_TRANSPORTADORA"}),
           {},
           QStringLiteral("SELECT * FROM TRANSPORTADORA_MOTORISTA /*where*/ ORDER BY NOME, CODIGO")}),
      m_transportadora(std::move(transportadora)) {}

// Limits the list to the carrier given at construction; the SQL orders by NOME, with CODIGO
// settling equal names.
QList<Registro> CadastroMotoristas::motoristas() {
    PedidoLista p;
    p.condicoes << CondicaoLista{QStringLiteral("FK_TRANSPORTADORA"), CondicaoLista::Tipo::Igual,
                                 m_transportadora};
    return listar(p);
}

QList<Motorista> CadastroMotoristas::lista() {
    QList<Motorista> r;
    for (const Registro& l : motoristas())
        r << internal::motorista(l.mapa());
    return r;
}

Motorista CadastroMotoristas::novoMotorista() {
    return internal::motorista(novo().mapa());
}

// Unlike contacts, an edit sends the whole record, since a driver has no stamp to protect. The
// flag `novo` only decides whether the key is null.
int CadastroMotoristas::gravar(const Motorista& motorista, bool novo) {
    return gravar(registroCom(internal::linha(motorista)), novo ? QVariant() : QVariant(motorista.codigo))
        .toInt();
}

void CadastroMotoristas::preencherNovo(Registro& l) {
    l.definir(QStringLiteral("FK_TRANSPORTADORA"), m_transportadora);
}

void CadastroMotoristas::validarRegistro(Registro& l, bool) {
    // Set again at each save, so a driver stays with this register's carrier even if the record
    // names another.
    l.definir(QStringLiteral("FK_TRANSPORTADORA"), m_transportadora);
    QString cpf = semPontuacao(l.valor(QStringLiteral("CPF")).toString());
    // Underscores go before the cut to 11 characters, otherwise unfilled mask positions would
    // count as digits. "123.456.789-__" becomes "123456789"; the length is not checked here.
    cpf.remove(QLatin1Char('_'));
    l.definir(QStringLiteral("CPF"), cpf.left(11));
    // An empty mask is stored as null, while text that is no date throws ErroCampo for VALIDADE
    // and stops the save.
    l.definir(QStringLiteral("VALIDADE"),
              dataDigitada(l.valor(QStringLiteral("VALIDADE")), QStringLiteral("VALIDADE")));
}

} // namespace ortaga::pessoas
