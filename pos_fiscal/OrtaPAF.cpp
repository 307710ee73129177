/*
 * Turns records of named values into fixed-width text lines, closes the text with a signed EAD
 * line, and can wrap a finished file in an XML envelope to be signed in turn. A table of layouts
 * drives the first part: linhaPAF looks up the record's type and writes its fields in table order,
 * and numero formats the numeric ones. Gerar joins the lines, encodes them and signs the encoded
 * bytes, and SalvarArquivo stores the result and empties the record list. The envelope is a
 * separate path: CarregarArquivo must run first, because GerarXML and Assinar work on the name and
 * content it keeps. Failures raise Erro.
 */
#include "OrtaPAF.h"

#include "Currency.h"
#include "DFeSSL.h"
#include "Erro.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStringConverter>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <memory>

namespace ortaga::pos_fiscal {

namespace {

using L = QList<CampoPAF>;

// The establishment's identification, shared by U1, P1, E1, Z1 and Z2.
const L kIdentificacao{{"CNPJ", 'N', 14}, {"IE", 'X', 14}, {"IM", 'X', 14}, {"RAZAOSOCIAL", 'X', 50}};

// The layouts by record type, built once on the first call. The order of a list is the order of
// the columns in the line, and the names are the keys looked up in RegistroPAF::campos, so moving,
// renaming or resizing an entry changes the file.
const QHash<QString, L>& leiautes() {
    // A numeric entry ends with a fixed count of decimals or, after a 0, with the name of another
    // field of the same record that holds the count. That other field is also a column of its own,
    // as QTDE_DECIMAL is in S3.
    static const QHash<QString, L> t{
        {QStringLiteral("U1"), kIdentificacao},
        {QStringLiteral("A2"),
         {{"DT", 'D', 8}, {"MEIO_PGTO", 'X', 25}, {"TIPO_DOC", 'N', 1}, {"VL", 'N', 12, 2}}},
        {QStringLiteral("P1"), kIdentificacao},
        {QStringLiteral("P2"),
         {{"CNPJ", 'N', 14},
          {"COD_MERC_SERV", 'X', 14},
          {"CEST", 'X', 7},
          {"NCM", 'X', 8},
          {"DESC_MERC_SERV", 'X', 50},
          {"UN_MED", 'X', 6},
          {"IAT", 'X', 1},
          {"IPPT", 'X', 1},
          {"ST", 'X', 1},
          {"ALIQ", 'N', 4, 2},
          {"VL_UNIT", 'N', 12, 2}}},
        {QStringLiteral("E1"), kIdentificacao},
        {QStringLiteral("E2"),
         {{"CNPJ", 'N', 14},
          {"COD_MERC", 'X', 14},
          {"CEST", 'X', 7},
          {"NCM", 'X', 8},
          {"DESC_MERC", 'X', 50},
          {"UN_MED", 'X', 6},
          {"QTDE_EST", 'N', 10, 3},
          {"DATAESTOQUE", 'D', 8},
          {"DATAEMISSAO", 'D', 8}}},
        {QStringLiteral("S2"),
         {{"CNPJ", 'N', 14},
          {"DT_ABER", 'H', 14},
          {"SITU", 'X', 1},
          {"NUM_MESA", 'X', 13},
          {"VL_TOT", 'N', 13, 2}}},
        {QStringLiteral("S3"),
         {{"COD_ITEM", 'X', 14},
          {"DESC_ITEM", 'X', 100},
          {"QTDE_ITEM", 'N', 7, 0, "QTDE_DECIMAL"},
          {"UNI_ITEM", 'X', 3},
          {"VL_UNIT", 'N', 8, 0, "VL_DECIMAL"},
          {"NUM_MESA", 'X', 13},
          {"QTDE_DECIMAL", 'N', 1},
          {"VL_DECIMAL", 'N', 1}}},
        {QStringLiteral("J1"),
         {{"CNPJ", 'N', 14},
          {"DATA_EMISSAO", 'D', 8},
          {"SUBTOTAL", 'N', 14, 2},
          {"DESC_SUBTOTAL", 'N', 13, 2},
          {"INDICADOR_DESC", 'X', 1},
          {"ACRES_SUBTOTAL", 'N', 13, 2},
          {"INDICADOR_ACRES", 'X', 1},
          {"VALOR_LIQUIDO", 'N', 14, 2},
          {"INDICADOR_CANC", 'X', 1},
          {"ORDEM_APLIC_DES_ACR", 'X', 1},
          {"NOME_CLIENTE", 'X', 40},
          {"CPFCNPJ_CLIENTE", 'N', 14},
          {"NUMERO_NOTA", 'N', 10},
          {"SERIE_NOTA", 'X', 3},
          {"CHAVE_NF", 'X', 44},
          {"TIPO_DOC", 'N', 2},
          {"TIPOEMISSAO", 'N', 1}}},
        {QStringLiteral("J2"),
         {{"CNPJ", 'N', 14},
          {"DATA_EMISSAO", 'D', 8},
          {"NUMERO_ITEM", 'N', 3},
          {"CODIGO_PRODUTO", 'X', 14},
          {"DESCRICAO", 'X', 100},
          {"QUANTIDADE", 'N', 7, 0, "CASAS_DECIMAIS_QTDE"},
          {"UNIDADE", 'X', 3},
          {"VALOR_UNITARIO", 'N', 8, 0, "CASAS_DECIMAIS_VAL_UNIT"},
          {"DESCONTO_ITEM", 'N', 8, 2},
          {"ACRESCIMO_ITEM", 'N', 8, 2},
          {"VALOR_LIQUIDO", 'N', 14, 2},
          {"TOTALIZADOR_PARCIAL", 'X', 7},
          {"CASAS_DECIMAIS_QTDE", 'N', 1},
          {"CASAS_DECIMAIS_VAL_UNIT", 'N', 1},
          {"NUMERO_NOTA", 'N', 10},
          {"SERIE_NOTA", 'X', 3},
          {"CHAVE_NF", 'X', 44},
          {"TIPO_DOC", 'N', 2}}},
        {QStringLiteral("Z1"), kIdentificacao},
        {QStringLiteral("Z2"), kIdentificacao},
        {QStringLiteral("Z3"), {{"NOME", 'X', 40}, {"VERSAO", 'X', 10}}},
        {QStringLiteral("Z4"),
         {{"CPF_CNPJ", 'N', 14},
          {"VL_TOTAL_MENSAL", 'N', 14, 2},
          {"VL_TOTAL_VENDAS", 'N', 14, 2},
          {"DATA_INI", 'D', 8},
          {"DATA_FIN", 'D', 8}}},
    };
    return t;
}

// Being noreturn, it lets numero go on after a failed check without a return, notably before the
// parsed value is dereferenced.
[[noreturn]] void recusar(const RegistroPAF& r, const CampoPAF& c, const QString& motivo) {
    throw Erro(QStringLiteral("Registro %1, campo %2: %3").arg(r.tipo, QLatin1String(c.nome), motivo));
}

// Formats a number without a decimal separator, padded with zeros on the left: 12.5 with 2
// decimals in 12 positions gives 000000001250. Identifiers such as the CNPJ also pass through here
// with 0 decimals, so 42 in 14 positions becomes 00000000000042.
QString numero(const RegistroPAF& r, const CampoPAF& c, const QVariant& v, int casas) {
    // The count can come from the record's own data, so it is checked before it drives the
    // rounding and the loop below.
    if (casas < 0 || casas > 4)
        recusar(r, c, QStringLiteral("casas decimais inválidas"));
    Currency n;
    // A missing or blank value counts as zero and fills the field with zeros; only text that does
    // not parse is refused.
    if (!v.isNull() && !v.toString().trimmed().isEmpty()) {
        QString t = v.toString().trimmed();
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        const auto lido = Currency::parse(t);
        if (!lido)
            recusar(r, c, QStringLiteral("\"%1\" não é um número").arg(v.toString()));
        n = *lido;
    }
    // Rounding comes first so that the digits the loop drops are already zeros; dividing alone
    // would truncate.
    qint64 bruto = n.rounded(casas).raw();
    for (int k = casas; k < Currency::Places; ++k)
        bruto /= 10;
    const bool negativo = bruto < 0;
    QString d = QString::number(negativo ? -bruto : bruto);
    // The minus sign takes one of the positions: -12.5 with 2 decimals in 8 positions gives
    // -0001250. A value that does not fit is refused, never cut, since losing digits would change
    // the amount.
    const int espaco = c.largura - (negativo ? 1 : 0);
    if (d.size() > espaco)
        recusar(r, c, QStringLiteral("o valor %1 não cabe em %2 posições").arg(v.toString()).arg(c.largura));
    d = d.rightJustified(espaco, QLatin1Char('0'));
    return negativo ? QStringLiteral("-") + d : d;
}

} // namespace

// Gives an empty list for an unknown type, which linhaPAF turns into an error. The reference stays
// valid because both the table and the empty list are static.
const QList<CampoPAF>& leiautePAF(const QString& tipo) {
    static const L vazio;
    const auto i = leiautes().constFind(tipo);
    return i == leiautes().cend() ? vazio : *i;
}

// Canonical decomposition splits an accented letter into its base and combining marks, and the
// marks are dropped: "São" becomes "Sao". Characters without such a decomposition, like "ø", stay
// as they are.
QString semAcentosPAF(const QString& texto) {
    QString r;
    for (const QChar ch : texto.normalized(QString::NormalizationForm_D))
        if (ch.category() != QChar::Mark_NonSpacing)
            r += ch;
    return r;
}

// The line starts with the type itself, which is not in the layout, so Z3 gives 2 + 40 + 10 = 52
// characters. A field absent from the record is written as zeros or filler and does not raise an
// error.
QString linhaPAF(const RegistroPAF& r) {
    const L& leiaute = leiautePAF(r.tipo);
    if (leiaute.isEmpty())
        throw Erro(QStringLiteral("Registro %1 desconhecido").arg(r.tipo));
    // A record marked as not valid shows it through question marks in place of the padding blanks
    // of its text fields; numbers and dates look the same either way.
    const QChar enchimento = r.valido ? QLatin1Char(' ') : QLatin1Char('?');
    QString linha = r.tipo;
    for (const CampoPAF& c : leiaute) {
        const QVariant v = r.campos.value(QLatin1String(c.nome));
        switch (c.tipo) {
        case 'N':
            // For QTDE_ITEM of S3, a quantity of 1.5 with QTDE_DECIMAL 3 gives 0001500. When the
            // field holding the count is missing, toInt yields 0 and the quantity is rounded to a
            // whole number.
            linha +=
                numero(r, c, v, c.casasDe ? r.campos.value(QLatin1String(c.casasDe)).toInt() : c.decimais);
            break;
        case 'D':
            linha += v.toDate().isValid() ? v.toDate().toString(QStringLiteral("yyyyMMdd"))
                                          : QString(c.largura, QLatin1Char('0'));
            break;
        case 'H':
            linha += v.toDateTime().isValid() ? v.toDateTime().toString(QStringLiteral("yyyyMMddHHmmss"))
                                              : QString(c.largura, QLatin1Char('0'));
            break;
        default: {
            // Line ends or control characters in a text would break the fixed layout.
            QString t = semAcentosPAF(v.toString()).simplified();
            if (t.size() > c.largura)
                t.truncate(c.largura);
            linha += t.leftJustified(c.largura, enchimento);
        }
        }
    }
    return linha;
}

// Signs the MD5 of the content with an RSA key in PEM form and returns the signature as lower-case
// hexadecimal, two characters per byte.
QByteArray assinaturaEAD(const QByteArray& conteudo, const QByteArray& chavePrivadaPem) {
    // The BIO reads straight from the caller's array without copying it; the unique_ptrs free the
    // OpenSSL objects on the error paths too.
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(
        BIO_new_mem_buf(chavePrivadaPem.constData(), int(chavePrivadaPem.size())), &BIO_free);
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> chave(
        bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr, &EVP_PKEY_free);
    if (!chave || EVP_PKEY_base_id(chave.get()) != EVP_PKEY_RSA)
        throw Erro(QStringLiteral("Chave de assinatura EAD inválida."));
    unsigned char md5[EVP_MAX_MD_SIZE];
    unsigned int tamanhoMd5 = 0;
    if (EVP_Digest(conteudo.constData(), size_t(conteudo.size()), md5, &tamanhoMd5, EVP_md5(), nullptr) != 1)
        throw Erro(QStringLiteral("Não foi possível calcular o MD5 do arquivo."));
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new(chave.get(), nullptr),
                                                                    &EVP_PKEY_CTX_free);
    // No digest is set on the context, so PKCS#1 padding is applied to the bare 16 bytes of the
    // MD5, without an algorithm identifier. Setting one would produce a different signature. This
    // first call, with a null buffer, only asks for the maximum size.
    size_t tamanho = 0;
    if (!ctx || EVP_PKEY_sign_init(ctx.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1 ||
        EVP_PKEY_sign(ctx.get(), nullptr, &tamanho, md5, tamanhoMd5) != 1)
        throw Erro(QStringLiteral("Não foi possível assinar o arquivo (EAD)."));
    QByteArray assinatura(qsizetype(tamanho), Qt::Uninitialized);
    if (EVP_PKEY_sign(ctx.get(), reinterpret_cast<unsigned char*>(assinatura.data()), &tamanho, md5,
                      tamanhoMd5) != 1)
        throw Erro(QStringLiteral("Não foi possível assinar o arquivo (EAD)."));
    // The second call stores the length really written, which may be below the maximum asked for.
    assinatura.resize(qsizetype(tamanho));
    return assinatura.toHex();
}

QByteArray lerChaveEAD(const QString& arquivo) {
    const QFileInfo info(arquivo);
    if (arquivo.trimmed().isEmpty() || !info.isFile())
        throw Erro(QStringLiteral("Chave de assinatura EAD não encontrada: %1").arg(arquivo));
    const QFileDevice::Permissions outros =
        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    // One group or other bit for reading or writing is enough to refuse the key: 0640 fails, 0600
    // and 0400 pass.
    if (info.permissions() & outros)
        throw Erro(QStringLiteral("A chave de assinatura EAD %1 pode ser lida por outros usuários: deixe-a "
                                  "acessível só ao seu dono (modo 0600).")
                       .arg(arquivo));
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw Erro(QStringLiteral("Não foi possível ler a chave de assinatura EAD: %1").arg(arquivo));
    return f.readAll();
}

QByteArray TOrtaPAF::Gerar(const QByteArray& chavePrivadaPem) const {
    QString texto;
    // The last record gets its line end too, and these line ends are part of the signed bytes.
    for (const RegistroPAF& r : m_registros)
        texto += linhaPAF(r) + QStringLiteral("\r\n");
    QStringEncoder cp1252("windows-1252");
    // Encoding comes before signing because the signature must cover the exact bytes of the file.
    // Latin-1 stands in where Qt offers no windows-1252 codec.
    QByteArray bytes = cp1252.isValid() ? QByteArray(cp1252(texto)) : texto.toLatin1();
    // The signature is computed before the append, so it covers everything above the EAD line but
    // not that line.
    bytes += "EAD" + assinaturaEAD(bytes, chavePrivadaPem) + "\r\n";
    return bytes;
}

void TOrtaPAF::SalvarArquivo(const QString& arquivo, const QByteArray& chavePrivadaPem) {
    // Generating before opening means a refused field or key leaves an existing file untouched.
    // QSaveFile replaces the target only on commit, and the records are cleared only after that,
    // so a failed save can be repeated.
    const QByteArray bytes = Gerar(chavePrivadaPem);
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw Erro(QStringLiteral("Não foi possível gravar o arquivo %1").arg(arquivo));
    LimparRegistros();
}

void TOrtaPAFNFCe::CarregarArquivo(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw Erro(QStringLiteral("Arquivo não encontrado!"));
    // The bytes are kept unconverted, and only the file name without its folder goes into the XML.
    // A failed open leaves the previously loaded content in place.
    m_conteudo = f.readAll();
    m_nomeArquivo = QFileInfo(arquivo).fileName();
}

QString TOrtaPAFNFCe::GerarXML() const {
    // The Id is MF, the CNPJ padded to 14 digits, 14 digits of date and time, and the unpadded
    // file number: 31 characters for a one-digit number.
    const QString id =
        QStringLiteral("MF%1%2%3")
            .arg(CNPJ.rightJustified(14, QLatin1Char('0')))
            .arg(QDateTime(DataGeracaoArquivo, HoraGeracaoArquivo).toString(QStringLiteral("yyyyMMddHHmmss")))
            .arg(NumeroArquivo);
    auto esc = [](const QString& t) { return t.toHtmlEscaped(); };
    // Passing the strings in one arg call replaces the markers in a single pass, so a "%1" inside
    // a file name is not taken for a marker. Base64 carries arbitrary bytes and needs no escaping.
    return QStringLiteral("<menuFiscal versao=\"1.00\"><infMenuFiscal Id=\"%1\"><CNPJ>%2</CNPJ>"
                          "<numeroArquivo>%3</numeroArquivo><dataGeracao>%4</dataGeracao>"
                          "<horaGeracao>%5</horaGeracao><arquiteturaBD>%6</arquiteturaBD>"
                          "<arquiteturaSistema>%7</arquiteturaSistema><nomeArquivo>%8</nomeArquivo>"
                          "<conteudo>%9</conteudo></infMenuFiscal></menuFiscal>")
        .arg(id, esc(CNPJ), QString::number(NumeroArquivo),
             DataGeracaoArquivo.toString(QStringLiteral("yyyy-MM-dd")),
             HoraGeracaoArquivo.toString(QStringLiteral("HH:mm:ss")), QString::number(int(ArquiteturaBD)),
             QString::number(int(ArquiteturaSistema)), esc(m_nomeArquivo),
             QString::fromLatin1(m_conteudo.toBase64()));
}

QString TOrtaPAFNFCe::Assinar(fiscal::TDFeSSL& ssl) const {
    // The two names must match the root and the element carrying the Id in GerarXML. The XML is
    // built anew on each call, from the current field values.
    return ssl.Assinar(GerarXML(), QStringLiteral("menuFiscal"), QStringLiteral("infMenuFiscal"));
}

} // namespace ortaga::pos_fiscal
