/*
 * Checks people, carrier and seller data before a save, and turns CEP and company lookups into
 * column values or record fields. The verificar functions stop at the first failure and return one
 * Verificacao with the message and the column to focus; a default one means that everything
 * passed. The order of the tests therefore decides which message the user sees. The lookup
 * functions trim, upper-case and cut each text to a width, and get city codes through a callback
 * the caller supplies, so no database is reached from here. Row keys are expected in upper case,
 * as the linha functions write them.
 */
#include "RegrasPessoas.h"

#include "OrtaValidador.h"
#include "Rotinas.h"

namespace ortaga::pessoas {

namespace {

// A required column and what the form says when it is blank.
struct Obrigatorio {
    const char* coluna;
    const char* mensagem;
    // Needed where the text tested and the control differ: a blank MUNICIPIO sends the focus to
    // CODMUN.
    const char* foco; // null: the column's own control
};

Verificacao aviso(Verificacao::Tipo tipo, const QString& mensagem, const QString& campo = QString()) {
    return {tipo, mensagem, campo};
}

// Goes through the list in the order given and reports only the first blank, so the list order is
// the order of the messages. Null, missing and blanks-only values all count as blank. Returns an
// ok Verificacao when the list runs out.
Verificacao primeiroEmBranco(const QVariantMap& l, std::initializer_list<Obrigatorio> obrigatorios,
                             Verificacao::Tipo tipo = Verificacao::Tipo::Simples) {
    // The messages hold accented letters and are read as UTF-8; the column names are ASCII, for
    // which Latin-1 is enough.
    for (const Obrigatorio& o : obrigatorios)
        if (l.value(QLatin1String(o.coluna)).toString().trimmed().isEmpty())
            return aviso(tipo, QString::fromUtf8(o.mensagem), QLatin1String(o.foco ? o.foco : o.coluna));
    return {};
}

QString texto(const QVariantMap& l, const char* coluna) {
    return l.value(QLatin1String(coluna)).toString();
}

// Check digits of the document by the person type; the placeholders and other types pass.
Verificacao conferirDocumento(const QString& tipo, const QString& documento) {
    // Stays empty when no validator runs, and an empty text from a validator means accepted. The
    // placeholder is compared with its punctuation and only against the one of its own type: a
    // company holding the CPF placeholder still goes to ValidarCNPJ.
    QString erro;
    if (tipo == Fisica && documento != CpfVazio)
        erro = validador::ValidarCPF(documento);
    else if (tipo == Juridica && documento != CnpjVazio)
        erro = validador::ValidarCNPJ(documento);
    return erro.isEmpty() ? Verificacao{} : aviso(Verificacao::Tipo::Erro, erro, QStringLiteral("CNPJ"));
}

// Trims first, so outer blanks do not use up the width, and cuts last, because upper-casing can
// lengthen a text ("ß" becomes "SS"). A width of 0 or less means no cut.
QString maiusculas(const QString& s, int largura = -1) {
    const QString r = s.trimmed().toUpper();
    return largura > 0 ? r.left(largura) : r;
}

} // namespace

// Values follow the member order of ColunasEndereco: street, district, complement, city, city
// code, state, then the four widths. The extern declarations in the header give these constants
// external linkage; a namespace-level const would otherwise be private to this file.
const ColunasEndereco ColunasPessoa{"ENDERECO", "BAIRRO", "COMPLEMENTO", "MUNICIPIO", "CODMUN", "UF", 50, 35,
                                    50,         35};
// The empty complement name makes valoresDoCep leave that column out, so its width of 0 is never
// used.
const ColunasEndereco ColunasTransportadora{"ENDERECO", "BAIRRO", "", "CIDADE", "COD_CIDADE",
                                            "UF",       50,       35, 0,        45};

// Only dots, hyphens, slashes and white space are dropped; letters and other signs stay.
// "12.345.678/0001-95" gives "12345678000195", and a mask with nothing typed gives an empty
// string.
QString semPontuacao(const QString& documento) {
    QString r;
    for (QChar c : documento)
        if (c != u'.' && c != u'-' && c != u'/' && !c.isSpace())
            r += c;
    return r;
}

// Every type other than Juridica, a blank one included, gets the CPF mask.
QString mascaraDocumento(const QString& tipo) {
    return tipo == Juridica ? QStringLiteral("##.###.###/####-##;1;") : QStringLiteral("###.###.###-##;1;");
}

// An exact comparison: the same zeros without punctuation are not a placeholder.
bool placeholderDocumento(const QString& documento) {
    return documento == CpfVazio || documento == CnpjVazio;
}

// The type comes first because it selects both the wording of the document message and the
// validator that runs.
Verificacao verificarCamposPessoa(const QVariantMap& l) {
    const QString tipo = texto(l, "TIPO").trimmed();
    if (tipo.isEmpty())
        return aviso(Verificacao::Tipo::Simples, QStringLiteral("Digite o Tipo de Pessoa!"),
                     QStringLiteral("TIPO"));
    const QString documento = texto(l, "CNPJ");
    // An empty masked box still contains its dots and dashes, so the blank test is made on the
    // stripped text, while the validator below gets the document as typed.
    if (semPontuacao(documento).isEmpty())
        return aviso(Verificacao::Tipo::Simples,
                     tipo == Fisica ? QStringLiteral("Digite o CPF!") : QStringLiteral("Digite o CNPJ!"),
                     QStringLiteral("CNPJ"));
    if (Verificacao v = conferirDocumento(tipo, documento); !v.ok())
        return v;
    const QString ie = texto(l, "IE").trimmed();
    // The state registration is checked for companies only; "0" and a blank skip the check.
    if (tipo == Juridica && ie != QLatin1String("0") && !ie.isEmpty()) {
        const QString erro = validador::ValidarIE(ie, texto(l, "UF"));
        if (!erro.isEmpty())
            return aviso(Verificacao::Tipo::Erro, erro, QStringLiteral("IE"));
    }
    return primeiroEmBranco(l, {{"RAZAO", "Digite o Nome!", nullptr},
                                {"FANTASIA", "Digite o Nome Fantasia!", nullptr},
                                {"ENDERECO", "Digite o Endereço!", nullptr},
                                {"NUMERO", "Digite o Número!", nullptr},
                                {"BAIRRO", "Digite o Bairro!", nullptr},
                                {"MUNICIPIO", "Digite o Município!", "CODMUN"},
                                {"CEP", "Digite o CEP!", nullptr},
                                {"UF", "Digite a UF!", nullptr},
                                {"ISENTO", "Informe o Tipo de Contribuinte!", nullptr},
                                {"REGIME_TRIBUTARIO", "Informe o Regime Tributário da Pessoa!", nullptr}});
}

// Tests presence only: neither a document nor a person type is looked at, so a quick customer can
// be accepted without them.
Verificacao verificarCamposPessoaRapida(const QVariantMap& l) {
    return primeiroEmBranco(l, {{"RAZAO", "Digite o nome!", nullptr},
                                {"ENDERECO", "Digite o endereço!", nullptr},
                                {"NUMERO", "Digite o número!", nullptr},
                                {"BAIRRO", "Digite o bairro!", nullptr},
                                {"MUNICIPIO", "Digite a cidade!", "CODMUN"},
                                {"CEP", "Digite o CEP!", nullptr},
                                {"UF", "Digite o UF!", nullptr}});
}

// Differs from the person check in its order and rules: the name is required before the check
// digits are tested, and neither the number nor the CEP is required.
Verificacao verificarCamposTransportadora(const QVariantMap& l) {
    const QString tipo = texto(l, "PESSOA").trimmed();
    if (tipo.isEmpty())
        return aviso(Verificacao::Tipo::Simples, QStringLiteral("Digite o Tipo de Pessoa!"),
                     QStringLiteral("PESSOA"));
    // A masked box left empty still holds its punctuation.
    const QString documento = texto(l, "CNPJ");
    if (semPontuacao(documento).isEmpty())
        return aviso(Verificacao::Tipo::Simples, QStringLiteral("Digite CNPJ!"), QStringLiteral("CNPJ"));
    if (Verificacao v = primeiroEmBranco(l, {{"NOME", "Digite NOME!", nullptr}}); !v.ok())
        return v;
    if (Verificacao v = conferirDocumento(tipo, documento); !v.ok())
        return v;
    const QString ie = texto(l, "IE").trimmed();
    // Unlike for a person, "0" gets no exemption here and is passed to ValidarIE.
    if (tipo == Juridica && !ie.isEmpty()) {
        const QString erro = validador::ValidarIE(ie, texto(l, "UF"));
        if (!erro.isEmpty())
            return aviso(Verificacao::Tipo::Erro, erro, QStringLiteral("IE"));
    }
    return primeiroEmBranco(l, {{"ENDERECO", "Digite ENDEREÇO!", nullptr},
                                {"BAIRRO", "Digite BAIRRO!", nullptr},
                                {"CIDADE", "Digite MUNICIPIO!", "COD_CIDADE"},
                                {"UF", "Digite UF!", nullptr}});
}

// The limit itself is refused: 100 fails and 99.99 passes. The name is tested first, then the cash
// commission, then the term one.
Verificacao verificarVendedor(const QString& nome, Currency comissaoVista, Currency comissaoPrazo) {
    const Currency cem = Currency::fromInt(100);
    if (nome.trimmed().isEmpty())
        return aviso(Verificacao::Tipo::Informacao, QStringLiteral("Digite o nome!"), QStringLiteral("NOME"));
    if (comissaoVista >= cem)
        return aviso(Verificacao::Tipo::Erro, QStringLiteral("Comissão à vista deve ser inferior a 100!"),
                     QStringLiteral("CMA"));
    if (comissaoPrazo >= cem)
        return aviso(Verificacao::Tipo::Erro, QStringLiteral("Comissão à prazo deve ser inferior a 100!"),
                     QStringLiteral("CMP"));
    return {};
}

Registro valoresDoCep(const EnderecoCep& e, const ColunasEndereco& c, const CodigoCidade& codigoPorNome) {
    // The row is created with its column list up front; the complement joins only if the table has
    // one, and the same condition guards its value further down.
    QStringList colunas{QLatin1String(c.endereco), QLatin1String(c.bairro)};
    if (*c.complemento)
        colunas << QLatin1String(c.complemento);
    colunas << QLatin1String(c.cidade) << QLatin1String(c.uf) << QLatin1String(c.codigoCidade);
    Registro v(colunas);
    // The outer trim removes the joining blank when one part is missing: "Rua" and "das Flores"
    // give "Rua das Flores", while an empty type gives just "das Flores".
    const QString rua = (e.tipoLogradouro.trimmed() + QLatin1Char(' ') + e.logradouro.trimmed()).trimmed();
    v.definir(QLatin1String(c.endereco), maiusculas(rua, c.larguraEndereco));
    v.definir(QLatin1String(c.bairro), maiusculas(e.bairro, c.larguraBairro));
    if (*c.complemento)
        v.definir(QLatin1String(c.complemento), maiusculas(e.complemento, c.larguraComplemento));
    // Kept at full length for the lookup by name; only the stored column is cut. A shortened name
    // might not match the city's.
    const QString cidade = maiusculas(e.cidade);
    const QString uf = maiusculas(e.uf);
    v.definir(QLatin1String(c.cidade), cidade.left(c.larguraCidade));
    v.definir(QLatin1String(c.uf), uf.left(2));
    int codigo = 0;
    // The callback runs only when the IBGE text is blank, and must then be callable. "3550308" is
    // used directly, while "abc" gives 0 without trying the name.
    if (e.ibge.trimmed().isEmpty())
        codigo = codigoPorNome(cidade, uf);
    else
        codigo = e.ibge.trimmed().toInt(); // 0 when not a number
    v.definir(QLatin1String(c.codigoCidade), codigo);
    return v;
}

// Overwrites the listed fields even when the answer leaves them blank, so an empty e-mail in the
// answer clears the one in the record. Type, document, state registration and phones are among
// what stays.
Pessoa comCnpj(Pessoa pessoa, const TPessoa& p, const CodigoCidade& codigoPorNome) {
    pessoa.razao = maiusculas(p.razao, 100);
    // A blank trade name falls back to the company name, cut here at 50 although razao keeps up to
    // 100.
    pessoa.fantasia = maiusculas(p.fantasia.trimmed().isEmpty() ? p.razao : p.fantasia, 50);
    pessoa.endereco = maiusculas(p.logradouro, 50);
    pessoa.numero = maiusculas(p.numero, 10);
    pessoa.bairro = maiusculas(p.bairro, 35);
    const QString cidade = maiusculas(p.municipio);
    pessoa.uf = maiusculas(p.uf, 2);
    pessoa.municipio = cidade.left(35);
    // "01310-100" becomes "01310100"; punctuation goes before the cut, or the hyphen would take
    // one of the eight places.
    pessoa.cep = semPontuacao(p.cep).left(8);
    pessoa.email = maiusculas(p.email, 60);
    // Uses the uncut city name together with the state already normalised above, so uf has to be
    // assigned before this call.
    pessoa.codMun = codigoPorNome(cidade, pessoa.uf);
    return pessoa;
}

// The carrier's widths differ: 50 for the name and 45 for the city. The trade name in the answer
// is not used, so apelido keeps its value, as does the document.
TransportadoraCadastro comCnpj(TransportadoraCadastro transportadora, const TPessoa& p,
                               const CodigoCidade& codigoPorNome) {
    transportadora.nome = maiusculas(p.razao, 50);
    transportadora.endereco = maiusculas(p.logradouro, 50);
    transportadora.numero = maiusculas(p.numero, 10);
    transportadora.bairro = maiusculas(p.bairro, 35);
    const QString cidade = maiusculas(p.municipio);
    transportadora.uf = maiusculas(p.uf, 2);
    transportadora.cidade = cidade.left(45);
    transportadora.cep = semPontuacao(p.cep).left(8);
    transportadora.codCidade = codigoPorNome(cidade, transportadora.uf);
    return transportadora;
}

} // namespace ortaga::pessoas
