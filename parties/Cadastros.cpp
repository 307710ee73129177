#include "Cadastros.h"

#include "Numerador.h"
#include "RegrasConjuntos.h"

#include <QDate>
#include <QDateTime>
#include <QSqlRecord>

namespace ortaga::pessoas {

namespace {

QStringList nomes(std::initializer_list<const char*> l) {
    QStringList r;
    for (const char* n : l)
        r << QLatin1String(n);
    return r;
}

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

CadastroTabela::Definicao definicaoPessoas() {
    return {QStringLiteral("PESSOA"), QStringLiteral("CODIGO"), ColunasPessoa,
            nomes({"CODIGO", "RAZAO", "FANTASIA", "CNPJ", "IE", "ENDERECO", "MUNICIPIO", "UF",
                   "TIPO_RECEBIMENTO", "CLI", "FUN", "FORN", "ADM", "PARC", "MARKETPLACE", "ATIVO"}),
            nomes({"CODIGO", "RAZAO", "FANTASIA", "CNPJ", "IE", "ENDERECO", "MUNICIPIO", "UF",
                   "TIPO_RECEBIMENTO"}),
            // The final consumer stays off the lists.
            QStringLiteral("SELECT * FROM PESSOA WHERE CODIGO > 0 AND CODIGO <> 1 /*where*/ /*ordem*/")};
}

// A person's typed values as the database takes them: dates, money and digits-only phones and CEP.
void converterPessoa(QVariantMap& l) {
    for (const char* c : {"DT_NASC", "DT_ADMISSAO", "DT_DEMISSAO"})
        if (l.contains(QLatin1String(c)))
            l.insert(QLatin1String(c), dataDigitada(l.value(QLatin1String(c)), QLatin1String(c)));
    if (l.contains(QStringLiteral("LIMITE")))
        l.insert(QStringLiteral("LIMITE"), numeroDigitado(l.value(QStringLiteral("LIMITE")),
                                                          QStringLiteral("LIMITE"), MsgLimiteInvalido));
    if (l.contains(QStringLiteral("SALARIO")))
        l.insert(QStringLiteral("SALARIO"), numeroDigitado(l.value(QStringLiteral("SALARIO")),
                                                           QStringLiteral("SALARIO"), MsgSalarioInvalido));
    for (const char* c : {"CEP", "FONE1", "FONE2", "CELULAR1", "CELULAR2", "WHATSAPP"})
        if (l.contains(QLatin1String(c)) && !l.value(QLatin1String(c)).isNull())
            l.insert(QLatin1String(c), semPontuacao(l.value(QLatin1String(c)).toString())
                                           .remove(QLatin1Char('('))
                                           .remove(QLatin1Char(')'))
                                           .remove(QLatin1Char('_')));
}

// Defaults of a new person of the session's company (the same as the people dataset's).
QVariantMap padroesPessoa(Pessoas& pessoas, const Sessao& sessao) {
    const EmpresaPessoas e = pessoas.empresa(sessao.empresa);
    QVariantMap l;
    regras::novaPessoa(l, 0, e.codigo, e.uf, e.codMun, e.cidade, QDate::currentDate());
    l.remove(QStringLiteral("CODIGO"));
    return l;
}

// A new row takes its key again at the save: another terminal may have used the one shown meanwhile.
QVariantMap comChaveNova(Conexao& conexao, const QVariantMap& linha, const QVariant& chaveOriginal,
                         const QString& tabela) {
    QVariantMap l = linha;
    if (chaveOriginal.isNull())
        l.insert(QStringLiteral("CODIGO"), proximaChave(conexao, tabela, QStringLiteral("CODIGO")));
    return l;
}

// The defaults a record leaves out (the flags no form shows), under the record's own fields.
QVariantMap comPadroes(QVariantMap linha, const QVariantMap& padroes) {
    for (auto it = padroes.begin(); it != padroes.end(); ++it)
        if (!linha.contains(it.key()))
            linha.insert(it.key(), it.value());
    return linha;
}

} // namespace

void recusar(const Verificacao& v) {
    throw ErroCampo(v.campo, v.mensagem, tipoMensagem(v.tipo));
}

std::optional<QDate> lerDataDigitada(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty() || semPontuacao(t).remove(QLatin1Char('_')).isEmpty())
        return QDate();
    const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

std::optional<Currency> lerNumeroDigitado(const QString& texto) {
    if (texto.trimmed().isEmpty())
        return Currency();
    return Currency::parse(texto);
}

QVariant dataDigitada(const QVariant& valor, const QString& coluna) {
    if (valor.isNull())
        return {};
    if (valor.typeId() == QMetaType::QDate)
        return valor.toDate().isValid() ? valor : QVariant();
    const auto d = lerDataDigitada(valor.toString());
    if (!d)
        throw ErroCampo(coluna, MsgDataInvalida, Mensagens::Tipo::Erro);
    return d->isValid() ? QVariant(*d) : QVariant();
}

QVariant numeroDigitado(const QVariant& valor, const QString& coluna, const QString& mensagem) {
    if (valor.isNull() || valor.toString().trimmed().isEmpty())
        return 0;
    if (valor.typeId() != QMetaType::QString)
        return valor;
    const auto c = lerNumeroDigitado(valor.toString());
    if (!c)
        throw ErroCampo(coluna, mensagem, Mensagens::Tipo::Erro);
    return c->toString(2);
}

// People ----------------------------------------------------------------------------------------------------

CadastroPessoas::CadastroPessoas(Conexao& conexao, const Sessao& sessao, ListaReferencias referencias)
    : CadastroTabela(conexao, sessao, definicaoPessoas()), m_pessoas(conexao, std::move(referencias)) {}

QVariantMap CadastroPessoas::ler(const QVariant& chave) {
    Consulta c(m_conexao, QStringLiteral("SELECT * FROM PESSOA WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), chave).executar();
    QVariantMap l;
    if (!c.proximo())
        return l;
    const QSqlRecord r = c.query().record();
    for (int i = 0; i < r.count(); ++i)
        l.insert(r.fieldName(i).toUpper(), c.valor(i));
    return l;
}

QVariantMap CadastroPessoas::valoresPadrao() {
    return padroesPessoa(m_pessoas, m_sessao);
}

void CadastroPessoas::validar(QVariantMap& l, bool) {
    converterPessoa(l);
    exigir(verificarCamposPessoa(l));
    const QString documento = l.value(QStringLiteral("CNPJ")).toString();
    if (!documento.trimmed().isEmpty() && !placeholderDocumento(documento) &&
        m_pessoas.empresa(m_sessao.empresa).bloquearCpf)
        if (const auto titular = m_pessoas.outroComDocumento(documento, l.value(QStringLiteral("CODIGO"))))
            recusar({Verificacao::Tipo::Erro,
                     QStringLiteral("Já existe pessoa cadastrada com este CPF/CNPJ!\r\n") + *titular,
                     QStringLiteral("CNPJ")});
}

QVariant CadastroPessoas::gravar(const QVariantMap& linha, const QVariant& chaveOriginal) {
    QVariantMap l = comChaveNova(m_conexao, linha, chaveOriginal, QStringLiteral("PESSOA"));
    if (l.value(QStringLiteral("REFERENCIA")).toString().trimmed().isEmpty())
        l.insert(QStringLiteral("REFERENCIA"), l.value(QStringLiteral("CODIGO")));
    return CadastroTabela::gravar(l, chaveOriginal);
}

void CadastroPessoas::excluir(const QVariant& chave) {
    exigir(m_pessoas.excluir(chave.toInt(), direitos));
}

Pessoa CadastroPessoas::novaPessoa(const QVariantMap& valores) {
    return comValores(internal::pessoa(novo()), valores);
}

std::optional<Pessoa> CadastroPessoas::lerPessoa(int codigo) {
    const QVariantMap l = ler(codigo);
    return l.isEmpty() ? std::nullopt : std::optional<Pessoa>(internal::pessoa(l));
}

int CadastroPessoas::gravar(const Pessoa& pessoa, bool nova) {
    QVariantMap l = internal::linha(pessoa);
    if (nova)
        l = comPadroes(l, valoresPadrao());
    return gravar(l, nova ? QVariant() : QVariant(pessoa.codigo)).toInt();
}

// Quick customer --------------------------------------------------------------------------------------------

CadastroPessoaRapida::CadastroPessoaRapida(Conexao& conexao, const Sessao& sessao)
    : CadastroTabela(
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

QVariantMap CadastroPessoaRapida::valoresPadrao() {
    QVariantMap l = padroesPessoa(m_pessoas, m_sessao);
    l.insert(QStringLiteral("TIPO"), Fisica);
    l.insert(QStringLiteral("CNPJ"), CpfVazio);
    return l;
}

void CadastroPessoaRapida::validar(QVariantMap& l, bool) {
    converterPessoa(l);
    exigir(verificarCamposPessoaRapida(l));
    // FANTASIA is required: a nickname never typed takes the name rather than failing in the database.
    if (textoCampo(l, QStringLiteral("FANTASIA")).isEmpty())
        l.insert(QStringLiteral("FANTASIA"), textoCampo(l, QStringLiteral("RAZAO")).left(50));
}

QVariant CadastroPessoaRapida::gravar(const QVariantMap& linha, const QVariant& chaveOriginal) {
    return CadastroTabela::gravar(comChaveNova(m_conexao, linha, chaveOriginal, QStringLiteral("PESSOA")),
                                  chaveOriginal);
}

Pessoa CadastroPessoaRapida::novaPessoa() {
    return internal::pessoa(novo());
}

std::optional<Pessoa> CadastroPessoaRapida::lerPessoa(int codigo) {
    const QVariantMap l = ler(codigo);
    return l.isEmpty() ? std::nullopt : std::optional<Pessoa>(internal::pessoa(l));
}

int CadastroPessoaRapida::gravar(const Pessoa& pessoa, bool nova) {
    const QVariantMap l = internal::linha(pessoa);
    if (nova)
        return gravar(comPadroes(l, valoresPadrao()), QVariant()).toInt();
    // A customer found keeps every column the quick form does not show.
    QVariantMap editados;
    for (const char* c : {"CODIGO", "RAZAO", "FANTASIA", "CEP", "ENDERECO", "NUMERO", "BAIRRO", "COMPLEMENTO",
                          "CODMUN", "MUNICIPIO", "UF", "CELULAR1"})
        editados.insert(QLatin1String(c), l.value(QLatin1String(c)));
    return gravar(editados, pessoa.codigo).toInt();
}

// Contacts --------------------------------------------------------------------------------------------------

CadastroContatos::CadastroContatos(Conexao& conexao, const Sessao& sessao, QVariant pessoa)
    : CadastroTabela(
          conexao, sessao,
          {QStringLiteral("PESSOA_CONTATO"),
           QStringLiteral("CODIGO"),
           nomes({"CODIGO", "FK_PESSOA", "DATA_HORA", "TITULO", "MOTIVO", "DATA_RETORNO", "FK_USUARIO",
                  "FK_EMPRESA"}),
           nomes({"FK_PESSOA"}),
           {},
           QStringLiteral("SELECT * FROM PESSOA_CONTATO /*where*/ ORDER BY DATA_HORA DESC, CODIGO")}),
      m_pessoa(std::move(pessoa)) {}

QList<QVariantMap> CadastroContatos::contatos() {
    PedidoLista p;
    p.condicoes << CondicaoLista{QStringLiteral("FK_PESSOA"), CondicaoLista::Tipo::Igual, m_pessoa};
    return listar(p);
}

QList<Contato> CadastroContatos::lista() {
    QList<Contato> r;
    for (const QVariantMap& l : contatos())
        r << internal::contato(l);
    return r;
}

Contato CadastroContatos::novoContato() {
    return internal::contato(novo());
}

int CadastroContatos::gravar(const Contato& contato, bool novo) {
    const QVariantMap l = internal::linha(contato);
    if (novo)
        return gravar(l, QVariant()).toInt();
    // The stamp of a contact stays as it was recorded.
    QVariantMap editados;
    for (const char* c : {"CODIGO", "TITULO", "MOTIVO", "DATA_RETORNO"})
        editados.insert(QLatin1String(c), l.value(QLatin1String(c)));
    return gravar(editados, contato.codigo).toInt();
}

QVariantMap CadastroContatos::valoresPadrao() {
    return {{QStringLiteral("FK_PESSOA"), m_pessoa},
            {QStringLiteral("DATA_HORA"), QDateTime::currentDateTime()},
            {QStringLiteral("FK_USUARIO"), m_sessao.usuario},
            {QStringLiteral("FK_EMPRESA"), m_sessao.empresa}};
}

void CadastroContatos::validar(QVariantMap& l, bool) {
    l.insert(QStringLiteral("FK_PESSOA"), m_pessoa);
    l.insert(QStringLiteral("DATA_RETORNO"),
             dataDigitada(l.value(QStringLiteral("DATA_RETORNO")), QStringLiteral("DATA_RETORNO")));
}

// Sellers ---------------------------------------------------------------------------------------------------

CadastroVendedores::CadastroVendedores(Conexao& conexao, const Sessao& sessao)
    : CadastroTabela(conexao, sessao,
                     {QStringLiteral("VENDEDORES"),
                      QStringLiteral("CODIGO"),
                      nomes({"CODIGO", "NOME", "EMPRESA", "ATIVO", "CMA", "CMP"}),
                      nomes({"CODIGO", "NOME", "EMPRESA"}),
                      nomes({"CODIGO", "NOME"}),
                      {}}) {}

int CadastroVendedores::empresa() {
    return Pessoas(m_conexao).empresa(m_sessao.empresa).codigo;
}

QList<QVariantMap> CadastroVendedores::listar(const PedidoLista& pedido) {
    PedidoLista p = pedido;
    p.condicoes << CondicaoLista{QStringLiteral("EMPRESA"), CondicaoLista::Tipo::Igual, empresa()};
    return CadastroTabela::listar(p);
}

void CadastroVendedores::excluir(const QVariant&) {
    throw Erro(QStringLiteral("Vendedores não são excluídos."));
}

QVariantMap CadastroVendedores::valoresPadrao() {
    return {{QStringLiteral("ATIVO"), QStringLiteral("S")},
            {QStringLiteral("CMA"), 0},
            {QStringLiteral("CMP"), 0},
            {QStringLiteral("EMPRESA"), empresa()}};
}

void CadastroVendedores::validar(QVariantMap& l, bool) {
    const QString nome = l.value(QStringLiteral("NOME")).toString();
    exigir(verificarVendedor(nome, Currency(), Currency()));
    const QVariant cma = numeroDigitado(l.value(QStringLiteral("CMA")), QStringLiteral("CMA"),
                                        QStringLiteral("Comissão à vista inválida!"));
    const QVariant cmp = numeroDigitado(l.value(QStringLiteral("CMP")), QStringLiteral("CMP"),
                                        QStringLiteral("Comissão à prazo inválida!"));
    exigir(verificarVendedor(nome, paraMoeda(cma), paraMoeda(cmp)));
    l.insert(QStringLiteral("CMA"), cma);
    l.insert(QStringLiteral("CMP"), cmp);
}

// Carriers --------------------------------------------------------------------------------------------------

CadastroTransportadoras::CadastroTransportadoras(Conexao& conexao, const Sessao& sessao)
    : CadastroTabela(conexao, sessao,
                     {QStringLiteral("TRANSPORTADORA"),
                      QStringLiteral("CODIGO"),
                      nomes({"CODIGO", "EMPRESA", "PESSOA", "CNPJ", "IE", "NOME", "APELIDO", "ENDERECO",
                             "NUMERO", "BAIRRO", "COD_CIDADE", "CIDADE", "UF", "CEP", "ATIVO"}),
                      nomes({"CODIGO", "NOME", "APELIDO", "CNPJ", "IE", "CIDADE", "UF", "ATIVO", "EMPRESA"}),
                      nomes({"CODIGO", "NOME", "APELIDO", "CNPJ", "IE", "CIDADE", "UF"}),
                      {}}),
      m_pessoas(conexao) {}

QList<QVariantMap> CadastroTransportadoras::listar(const PedidoLista& pedido) {
    PedidoLista p = pedido;
    p.decrescente = false;
    p.condicoes << CondicaoLista{QStringLiteral("EMPRESA"), CondicaoLista::Tipo::Igual,
                                 m_pessoas.empresa(m_sessao.empresa).codigo};
    return CadastroTabela::listar(p);
}

void CadastroTransportadoras::excluir(const QVariant&) {
    throw Erro(QStringLiteral("Transportadoras não são excluídas."));
}

QVariantMap CadastroTransportadoras::valoresPadrao() {
    const EmpresaPessoas e = m_pessoas.empresa(m_sessao.empresa);
    return {{QStringLiteral("ATIVO"), QStringLiteral("S")},
            {QStringLiteral("EMPRESA"), e.codigo},
            {QStringLiteral("UF"), e.uf},
            {QStringLiteral("COD_CIDADE"), e.codMun},
            {QStringLiteral("CIDADE"), e.cidade}};
}

void CadastroTransportadoras::validar(QVariantMap& l, bool) {
    exigir(verificarCamposTransportadora(l));
    if (l.contains(QStringLiteral("CEP")))
        l.insert(QStringLiteral("CEP"), semPontuacao(l.value(QStringLiteral("CEP")).toString()).left(8));
    // The city name follows the code, whichever way the code was set.
    const QString cidade = m_pessoas.nomeCidade(l.value(QStringLiteral("COD_CIDADE")));
    if (!cidade.isNull())
        l.insert(QStringLiteral("CIDADE"), cidade);
}

QVariant CadastroTransportadoras::gravar(const QVariantMap& linha, const QVariant& chaveOriginal) {
    return CadastroTabela::gravar(
        comChaveNova(m_conexao, linha, chaveOriginal, QStringLiteral("TRANSPORTADORA")), chaveOriginal);
}

TransportadoraCadastro CadastroTransportadoras::novaTransportadora() {
    return internal::transportadora(novo());
}

std::optional<TransportadoraCadastro> CadastroTransportadoras::lerTransportadora(int codigo) {
    const QVariantMap l = ler(codigo);
    return l.isEmpty() ? std::nullopt : std::optional<TransportadoraCadastro>(internal::transportadora(l));
}

int CadastroTransportadoras::gravar(const TransportadoraCadastro& transportadora, bool nova) {
    QVariantMap l = internal::linha(transportadora);
    if (nova)
        l = comPadroes(l, valoresPadrao());
    return gravar(l, nova ? QVariant() : QVariant(transportadora.codigo)).toInt();
}

// Drivers ---------------------------------------------------------------------------------------------------

CadastroMotoristas::CadastroMotoristas(Conexao& conexao, const Sessao& sessao, QVariant transportadora)
    : CadastroTabela(
          conexao, sessao,
          {QStringLiteral("TRANSPORTADORA_MOTORISTA"),
           QStringLiteral("CODIGO"),
           nomes({"CODIGO", "FK_TRANSPORTADORA", "NOME", "CPF", "CNH", "VALIDADE"}),
           nomes({"FK_TRANSPORTADORA"}),
           {},
           QStringLiteral("SELECT * FROM TRANSPORTADORA_MOTORISTA /*where*/ ORDER BY NOME, CODIGO")}),
      m_transportadora(std::move(transportadora)) {}

QList<QVariantMap> CadastroMotoristas::motoristas() {
    PedidoLista p;
    p.condicoes << CondicaoLista{QStringLiteral("FK_TRANSPORTADORA"), CondicaoLista::Tipo::Igual,
                                 m_transportadora};
    return listar(p);
}

QList<Motorista> CadastroMotoristas::lista() {
    QList<Motorista> r;
    for (const QVariantMap& l : motoristas())
        r << internal::motorista(l);
    return r;
}

Motorista CadastroMotoristas::novoMotorista() {
    return internal::motorista(novo());
}

int CadastroMotoristas::gravar(const Motorista& motorista, bool novo) {
    return gravar(internal::linha(motorista), novo ? QVariant() : QVariant(motorista.codigo)).toInt();
}

QVariantMap CadastroMotoristas::valoresPadrao() {
    return {{QStringLiteral("FK_TRANSPORTADORA"), m_transportadora}};
}

void CadastroMotoristas::validar(QVariantMap& l, bool) {
    l.insert(QStringLiteral("FK_TRANSPORTADORA"), m_transportadora);
    QString cpf = semPontuacao(l.value(QStringLiteral("CPF")).toString());
    cpf.remove(QLatin1Char('_'));
    l.insert(QStringLiteral("CPF"), cpf.left(11));
    l.insert(QStringLiteral("VALIDADE"),
             dataDigitada(l.value(QStringLiteral("VALIDADE")), QStringLiteral("VALIDADE")));
}

} // namespace ortaga::pessoas
