/*
 * Looks up parties in PESSOA for the purchase screens and inserts one taken from a fiscal
 * document. The searches return rows through one shared mapper, while the lookup by document
 * returns just a code. CNPJ is compared as stored text, so documents should pass through
 * documentoFormatado before they are looked up or saved. Nothing here opens or commits a
 * transaction; the insert belongs to whatever transaction the caller holds.
 */
#include "FornecedoresCompra.h"

#include "Numerador.h"

namespace ortaga::pessoas {

namespace {

// Reads the columns by name, so a statement whose rows come here has to select CODIGO, RAZAO, UF
// and CNPJ, as those of buscar and ler do.
FornecedorCompra linha(const Consulta& c) {
    return {static_cast<int>(c.inteiro(QStringLiteral("CODIGO"))), c.texto(QStringLiteral("RAZAO")),
            c.texto(QStringLiteral("UF")), c.texto(QStringLiteral("CNPJ"))};
}

} // namespace

QList<FornecedorCompra> FornecedoresCompra::buscar(const QString& razao, const QString& cnpj) {
    // The patterns are bound as received and no wildcard is added: "SILVA" finds that exact name,
    // "%SILVA%" finds it anywhere. The two are joined by OR, so a "%" in either one brings in the
    // suppliers the other would have left out.
    Consulta c(m_conexao, QStringLiteral("SELECT CODIGO, RAZAO, UF, CNPJ FROM PESSOA WHERE FORN = 'S' AND "
                                         "(RAZAO LIKE :RAZAO OR CNPJ LIKE :CNPJ) ORDER BY RAZAO"));
    c.bind(QStringLiteral(":RAZAO"), razao).bind(QStringLiteral(":CNPJ"), cnpj).executar();
    QList<FornecedorCompra> r;
    while (c.proximo())
        r << linha(c);
    return r;
}

std::optional<FornecedorCompra> FornecedoresCompra::ler(int codigo) {
    // Only the code is tested, not FORN, so a person of any role is returned.
    Consulta c(m_conexao, QStringLiteral("SELECT CODIGO, RAZAO, UF, CNPJ FROM PESSOA WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), codigo).executar();
    if (!c.proximo())
        return std::nullopt;
    return linha(c);
}

// The length alone picks the mask: 12345678901 becomes 123.456.789-01 and 12345678000190 becomes
// 12.345.678/0001-90. The multi-argument arg() fills all places in one pass, so a "%" inside a
// piece is not taken for a place mark.
QString documentoFormatado(const QString& d) {
    if (d.size() == 11)
        return QStringLiteral("%1.%2.%3-%4").arg(d.left(3), d.mid(3, 3), d.mid(6, 3), d.mid(9, 2));
    if (d.size() == 14)
        return QStringLiteral("%1.%2.%3/%4-%5")
            .arg(d.left(2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 4), d.mid(12, 2));
    return d;
}

std::optional<int> FornecedoresCompra::porDocumento(const QString& documento) {
    // When several people hold the same document, the lowest code wins, so repeated calls give the
    // same answer.
    Consulta c(m_conexao,
               QStringLiteral("SELECT FIRST 1 CODIGO FROM PESSOA WHERE CNPJ = :CNPJ ORDER BY CODIGO"));
    c.bind(QStringLiteral(":CNPJ"), documento).executar();
    if (!c.proximo())
        return std::nullopt;
    return static_cast<int>(c.inteiro(QStringLiteral("CODIGO")));
}

// The key is taken first because the row and the return value both need it. Long texts are cut
// instead of refused: a RAZAO of 120 characters keeps its first 100. An empty FANTASIA takes the
// RAZAO, cut to 50 after that choice. CLI and FORN are set from the same flag and are always
// opposite, and an empty REGIME_TRIBUTARIO is bound as NULL.
int FornecedoresCompra::cadastrar(const NovoFornecedor& f, const QDate& hoje) {
    Conexao& conexao = m_conexao;
    const int codigo =
        static_cast<int>(proximaChave(conexao, QStringLiteral("PESSOA"), QStringLiteral("CODIGO")));
    conexao.executar(
        QStringLiteral(
            "INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, "
            "BAIRRO, CODMUN, MUNICIPIO, UF, CEP, FONE1, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, FATURA, "
            "CHEQUE, CCF, SPC, ISENTO, LIMITE, DT_CADASTRO, REGIME_TRIBUTARIO) VALUES (:C, :E, :TIPO, :CNPJ, "
            ":IE, :RAZAO, :FANTASIA, :ENDERECO, :NUMERO, :BAIRRO, :CODMUN, :MUNICIPIO, :UF, :CEP, :FONE, "
            ":CLI, :FORN, 'N', 'N', 'N', 'N', 'S', 'N', 'N', 'N', 'N', :ISENTO, 0, :HOJE, :REGIME)"),
        {{QStringLiteral(":C"), codigo},
         {QStringLiteral(":E"), f.empresa},
         {QStringLiteral(":TIPO"), f.fisica ? QStringLiteral("FÍSICA") : QStringLiteral("JURÍDICA")},
         {QStringLiteral(":CNPJ"), f.cnpj.left(20)},
         {QStringLiteral(":IE"), f.ie.left(20)},
         {QStringLiteral(":RAZAO"), f.razao.left(100)},
         {QStringLiteral(":FANTASIA"), (f.fantasia.isEmpty() ? f.razao : f.fantasia).left(50)},
         {QStringLiteral(":ENDERECO"), f.endereco.left(50)},
         {QStringLiteral(":NUMERO"), f.numero.left(10)},
         {QStringLiteral(":BAIRRO"), f.bairro.left(35)},
         {QStringLiteral(":CODMUN"), f.codmun},
         {QStringLiteral(":MUNICIPIO"), f.municipio.left(35)},
         {QStringLiteral(":UF"), f.uf.left(2)},
         {QStringLiteral(":CEP"), f.cep.left(8)},
         {QStringLiteral(":FONE"), f.fone.left(14)},
         {QStringLiteral(":CLI"), f.cliente ? QStringLiteral("S") : QStringLiteral("N")},
         {QStringLiteral(":FORN"), f.cliente ? QStringLiteral("N") : QStringLiteral("S")},
         {QStringLiteral(":ISENTO"), f.isento.left(1)},
         {QStringLiteral(":HOJE"), hoje},
         {QStringLiteral(":REGIME"),
          f.regimeTributario.isEmpty() ? QVariant() : QVariant(f.regimeTributario)}});
    return codigo;
}

} // namespace ortaga::pessoas
