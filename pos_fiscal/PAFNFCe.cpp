/*
 * Builds two fixed-width fiscal text files from the company's database and wraps each in a signed
 * XML. Configurar prepares the output folder and the certificate and comes before either
 * generator. A generator clears the previous result, adds its opening record through
 * identificacao, which also loads the company's CNPJ into m_cnpj, and then adds the remaining
 * records to m_paf in file order. The text file is saved with the EAD key before AssinarArquivoXML
 * reads it back from disk and signs it with the certificate in m_ssl. Exceptions from these steps
 * end in m_erros and a false return.
 */
#include "PAFNFCe.h"

#include "ArquivoIni.h"
#include "Configuracoes.h"
#include "Currency.h"
#include "DFeSSL.h"
#include "Erro.h"
#include "Mesas.h"
#include "PosFiscalInterno.h"
#include "Produto.h"
#include "Programa.h"
#include "RegistrosPAF.h"
#include "Segredos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <algorithm>

namespace ortaga::pos_fiscal {

namespace {

// Day-first form used in file names; the records take QDate values and leave the format to the
// layout. An invalid date would give an empty string, so GerarRegistrosPAF checks its dates before
// calling this.
QString data(const QDate& d) {
    return d.toString(QStringLiteral("ddMMyyyy"));
}

// Decimal places a number is written with: `minimo` (0 to 4), or more when the stored value needs them (up to
// 4), so a quantity is never written other than it was sold.
int casasDe(const QVariant& valor, int minimo) {
    // The clamp guards against an odd stored count: -1 becomes 0 and 7 becomes 4.
    int casas = std::clamp(minimo, 0, 4);
    const auto n = Currency::parse(valor.toString().trimmed());
    // Adds a place until rounding no longer changes the value. With minimo 2, 1.125 differs from
    // its two-place rounding, so the result is 3; 1.50 stays at 2. Text that cannot be parsed
    // leaves n empty and keeps the clamped minimum.
    while (n && casas < 4 && n->rounded(casas) != *n)
        ++casas;
    return casas;
}

} // namespace

// Reads the software house's own data from the PAF section of the program's ini file. An absent
// key gives an empty string, except NomePAF, which falls back to the default already held by the
// structure. The values are only trimmed here; reducing CNPJ and IM to digits happens where the Z2
// record is built.
InstalacaoPAF lerInstalacaoPAF() {
    const ArquivoIni ini = ArquivoIni::convertido(Configuracoes::arquivo());
    auto t = [&](const char* chave, const QString& padrao = QString()) {
        return ini.ler(QStringLiteral("PAF"), QLatin1String(chave), padrao).trimmed();
    };
    InstalacaoPAF i;
    i.cnpj = t("CNPJ");
    i.razaoSocial = t("RazaoSocial");
    i.endereco = t("Endereco");
    i.complemento = t("Complemento");
    i.telefone = t("Telefone");
    i.contato = t("Contato");
    i.uf = t("UF");
    i.ie = t("IE");
    i.im = t("IM");
    i.nomePAF = t("NomePAF", i.nomePAF);
    i.arquivoChaveEAD = t("ChaveEAD");
    return i;
}

// Reads one company's environment and certificate settings. A company with no row in
// VENDAS_PARAMETROS gets a default ConfiguracaoPAF, not an error, so the caller sees empty
// settings in that case.
ConfiguracaoPAF lerConfiguracaoPAF(const Conexao& conexao, int empresa) {
    Consulta c(conexao, QStringLiteral("SELECT AMBIENTE, CAMINHO_CERTIFICADO, SENHACERTIFICADO, "
                                       "NUMEROSERIECERTFICADO FROM VENDAS_PARAMETROS WHERE EMPRESA = :E"));
    c.bind(QStringLiteral(":E"), empresa).executar();
    ConfiguracaoPAF r;
    if (!c.proximo())
        return r;
    r.ambiente = c.valor(QStringLiteral("AMBIENTE")).toInt();
    r.certificado = caminhoNoPrograma(c.texto(QStringLiteral("CAMINHO_CERTIFICADO")), pastaPrograma());
    r.serie = c.texto(QStringLiteral("NUMEROSERIECERTFICADO")).trimmed();
    // The password is only needed to open a certificate file. Without a path it is not deciphered,
    // so a company identified by serial number alone does not depend on the stored password being
    // readable.
    if (!r.certificado.isEmpty())
        r.senha = decifrarSegredo(c.texto(QStringLiteral("SENHACERTIFICADO")));
    return r;
}

// A failure to create the signing component does not stop construction: the message goes to
// m_erros and m_ssl stays null. Configurar and AssinarArquivoXML test for that null before using
// it, and the message lasts only until a method clears m_erros.
TPAFNFCe::TPAFNFCe(Conexao& conexao, InstalacaoPAF instalacao)
    : m_conexao(conexao), m_inst(std::move(instalacao)) {
    try {
        m_ssl = std::make_unique<fiscal::TDFeSSL>();
    } catch (const std::exception& e) {
        m_erros = mensagemDe(e);
    }
}

// Defined here, where DFeSSL.h is included, because destroying m_ssl needs the complete type of
// the signing component.
TPAFNFCe::~TPAFNFCe() = default;

// Prepares folders and certificate source, and can be called again after the properties change. An
// empty Pasta is filled with the default folder and keeps that value afterwards; the generators
// build their paths from it, so this must run before them.
bool TPAFNFCe::Configurar() {
    m_erros.clear();
    try {
        if (!m_ssl)
            throw Erro(QStringLiteral("Componente de assinatura não disponível."));
        if (Pasta.isEmpty())
            Pasta = QDir(pastaPrograma()).filePath(QStringLiteral("PAF-NFC-e"));
        if (!QDir().mkpath(Pasta))
            throw Erro(QStringLiteral("Não foi possível criar a pasta %1").arg(Pasta));
        if (!DirLOG.trimmed().isEmpty())
            QDir().mkpath(DirLOG);
        m_ssl->SetSSLCryptLib(fiscal::TSSLCryptLib::cryOpenSSL);
        m_ssl->SetSSLXmlSignLib(fiscal::TSSLXmlSignLib::xsLibXml2);
        // Drops the certificate of an earlier configuration before the new source is set, so the
        // next signature does not go on using the one already loaded.
        m_ssl->DescarregarCertificado();
        if (!ArqCertificadoPFX.trimmed().isEmpty()) {
            m_ssl->SetArquivoPFX(ArqCertificadoPFX);
            m_ssl->SetSenha(SenhaCertificadoPFX.toUtf8());
        }
        // Independent of the file above: a serial number is passed on even when a PFX path was
        // given too.
        if (!SerieCertificado.trimmed().isEmpty())
            m_ssl->SetNumeroSerie(SerieCertificado);
        return true;
    } catch (const std::exception& e) {
        m_erros = mensagemDe(e);
        return false;
    }
}

// Makes the company's identification record under the given type; U1, Z1, P1 and E1 share these
// fields. As a side effect it stores the digits of the CNPJ in m_cnpj, which later records and the
// XML use, so it must run before them. An unknown company raises Erro, which stops the generator
// before any file is written.
RegistroPAF TPAFNFCe::identificacao(const QString& tipo) {
    Consulta c(m_conexao, QStringLiteral("SELECT CNPJ, IE, IM, RAZAO, UF FROM EMPRESA WHERE CODIGO = :E"));
    c.bind(QStringLiteral(":E"), Empresa).executar();
    if (!c.proximo())
        throw Erro(QStringLiteral("Empresa %1 não encontrada.").arg(Empresa));
    m_cnpj = algarismos(c.texto(QStringLiteral("CNPJ")));
    RegistroPAF r{tipo, {}};
    r.campos[QStringLiteral("CNPJ")] = m_cnpj;
    r.campos[QStringLiteral("IE")] = algarismos(c.texto(QStringLiteral("IE")));
    r.campos[QStringLiteral("IM")] = algarismos(c.texto(QStringLiteral("IM")));
    r.campos[QStringLiteral("RAZAOSOCIAL")] = semAcentosPAF(c.texto(QStringLiteral("RAZAO")).trimmed());
    r.campos[QStringLiteral("UF")] = c.texto(QStringLiteral("UF")).trimmed();
    return r;
}

// Adds one A2 record for each accumulated payment row between the two dates, both included.
// Nothing is summed here: the totals come ready from PAGAMENTO_ACUM.
void TPAFNFCe::registrosA2(const QDate& inicio, const QDate& fim) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT DT_MOV, MEIO_PAGAMENTO, TIPO_DOC, VALOR_ACUM, HASH FROM "
                              "PAGAMENTO_ACUM WHERE DT_MOV >= :D1 AND DT_MOV <= :D2 AND FKEMPRESA = "
                              ":E ORDER BY DT_MOV, MEIO_PAGAMENTO, TIPO_DOC"));
    c.bind(QStringLiteral(":D1"), inicio)
        .bind(QStringLiteral(":D2"), fim)
        .bind(QStringLiteral(":E"), Empresa);
    c.executar();
    while (c.proximo()) {
        RegistroPAF r{QStringLiteral("A2"), {}};
        const QDate dia = c.valor(QStringLiteral("DT_MOV")).toDate();
        const QString meio = c.texto(QStringLiteral("MEIO_PAGAMENTO")).trimmed();
        const int tipo = c.valor(QStringLiteral("TIPO_DOC")).toInt();
        const QVariant valor = c.valor(QStringLiteral("VALOR_ACUM"));
        r.campos[QStringLiteral("DT")] = dia;
        r.campos[QStringLiteral("MEIO_PGTO")] = meio;
        r.campos[QStringLiteral("TIPO_DOC")] = tipo;
        r.campos[QStringLiteral("VL")] = valor;
        // The digest is checked over the same local values that were put in the record, so what is
        // verified is what gets written. A mismatch does not drop the row; it only marks the
        // record as altered.
        r.valido = digestoConfere(camposPagamentoAcum(dia, meio, tipo, valor),
                                  c.texto(QStringLiteral("HASH")), true);
        m_paf.Adicionar(r);
    }
}

// Adds P1 with its P2 products, then E1 with its E2 stock lines. The list in `produtos` restricts
// only the stock part: with products 7 and 12, E2 covers those two while P2 still covers every
// active product of the company.
void TPAFNFCe::registrosP2E2(const QList<int>& produtos) {
    // Shared by both queries, which append their own filter and order. The columns named in `ler`
    // must be present here, and HASH and HASH_EST are selected as well so that the stored digests
    // can be compared with the recalculated ones.
    const QString colunas = QStringLiteral(
        "SELECT CODIGO, DESCRICAO, UNIDADE, NCM, CEST, PR_VENDA, IAT, IPPT, SITUACAO_TRIBUTARIA, ALIQ_ICM, "
        "QTD_ATUAL, DT_ESTOQUE, HASH, HASH_EST FROM PRODUTO WHERE EMPRESA = :E AND ATIVO = 'S'");
    // The product's digests are the register's own (catalogo::Produto): one field set for writing and
    // checking.
    auto ler = [&](Consulta& c) {
        QVariantMap m;
        for (const char* k : {"CODIGO", "DESCRICAO", "UNIDADE", "NCM", "CEST", "PR_VENDA", "IAT", "IPPT",
                              "SITUACAO_TRIBUTARIA", "ALIQ_ICM", "QTD_ATUAL", "DT_ESTOQUE"})
            m[QLatin1String(k)] = c.valor(QLatin1String(k));
        return catalogo::Produto(m);
    };
    RegistroPAF p1{QStringLiteral("P1"), identificacao(QStringLiteral("P1")).campos};
    m_paf.Adicionar(p1);
    {
        Consulta c(m_conexao, colunas + QStringLiteral(" ORDER BY CODIGO"));
        c.bind(QStringLiteral(":E"), Empresa).executar();
        while (c.proximo()) {
            const catalogo::Produto p = ler(c);
            const QString st = p.texto(QStringLiteral("SITUACAO_TRIBUTARIA")).trimmed();
            RegistroPAF r{QStringLiteral("P2"), {}};
            r.campos[QStringLiteral("CNPJ")] = m_cnpj;
            r.campos[QStringLiteral("COD_MERC_SERV")] = p.codigo();
            r.campos[QStringLiteral("CEST")] = p.texto(QStringLiteral("CEST")).trimmed();
            r.campos[QStringLiteral("NCM")] = p.texto(QStringLiteral("NCM")).trimmed();
            r.campos[QStringLiteral("DESC_MERC_SERV")] = p.descricao().trimmed();
            r.campos[QStringLiteral("UN_MED")] = p.unidade().trimmed();
            r.campos[QStringLiteral("IAT")] = p.texto(QStringLiteral("IAT"));
            r.campos[QStringLiteral("IPPT")] = p.texto(QStringLiteral("IPPT"));
            r.campos[QStringLiteral("ST")] = st;
            // These three tax situations are written with rate zero whatever the register holds:
            // "F" with a stored 18 gives ALIQ 0. Only the record is changed. The digest is
            // calculated from `p`, which keeps the stored rate, so the zero does not make the
            // record look altered.
            const bool semAliquota =
                st == QLatin1String("F") || st == QLatin1String("I") || st == QLatin1String("N");
            r.campos[QStringLiteral("ALIQ")] =
                semAliquota ? QVariant(0) : p.valor(QStringLiteral("ALIQ_ICM"));
            r.campos[QStringLiteral("VL_UNIT")] = p.valor(QStringLiteral("PR_VENDA"));
            // P2 is judged by HASH and E2 by HASH_EST, so one product can be valid in one record
            // and marked in the other.
            r.valido = p.hash() == c.texto(QStringLiteral("HASH")).trimmed();
            m_paf.Adicionar(r);
        }
    }
    // E1 carries the same company fields as P1, so they are reused without another query.
    m_paf.Adicionar({QStringLiteral("E1"), p1.campos});
    // The filter is a list of integers written by the program, never text from outside.
    QString filtro;
    // An empty list means no restriction. The clause has to be left out in that case, since "IN
    // ()" is not valid SQL; codes 7 and 12 give " AND CODIGO IN (7,12)".
    if (!produtos.isEmpty()) {
        QStringList n;
        for (int codigo : produtos)
            n << QString::number(codigo);
        filtro = QStringLiteral(" AND CODIGO IN (") + n.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    Consulta c(m_conexao, colunas + filtro + QStringLiteral(" ORDER BY CODIGO"));
    c.bind(QStringLiteral(":E"), Empresa).executar();
    // Taken once before the loop, so the stock lines share one issue date even if midnight passes
    // while they are read.
    const QDate hoje = agora().date();
    while (c.proximo()) {
        const catalogo::Produto p = ler(c);
        RegistroPAF r{QStringLiteral("E2"), {}};
        r.campos[QStringLiteral("CNPJ")] = m_cnpj;
        r.campos[QStringLiteral("COD_MERC")] = p.codigo();
        r.campos[QStringLiteral("CEST")] = p.texto(QStringLiteral("CEST")).trimmed();
        r.campos[QStringLiteral("NCM")] = p.texto(QStringLiteral("NCM")).trimmed();
        r.campos[QStringLiteral("DESC_MERC")] = p.descricao().trimmed();
        r.campos[QStringLiteral("UN_MED")] = p.unidade().trimmed();
        r.campos[QStringLiteral("QTDE_EST")] = p.valor(QStringLiteral("QTD_ATUAL"));
        // toDate discards any time of day in the column; a null column gives an invalid QDate.
        r.campos[QStringLiteral("DATAESTOQUE")] = p.valor(QStringLiteral("DT_ESTOQUE")).toDate();
        r.campos[QStringLiteral("DATAEMISSAO")] = hoje;
        r.valido = p.hashEst() == c.texto(QStringLiteral("HASH_EST")).trimmed();
        m_paf.Adicionar(r);
    }
}

// Adds the open tables as S2 records and their items as S3. Items are set aside in `s3` while the
// tables are walked, because the file groups records by type: two tables with two items and one
// item give S2, S2, S3, S3, S3. NUM_MESA, present in both types, ties an item to its table.
void TPAFNFCe::registrosS2S3() {
    Sessao sessao;
    sessao.empresa = Empresa;
    // Tables and sale lines belong to the point of sale: read through its service, with their digests'
    // own field sets.
    const QList<pos::ContaMesaAberta> contas = pos::Mesas(m_conexao, sessao).contasAbertas();
    QList<RegistroPAF> s3;
    for (const pos::ContaMesaAberta& conta : contas) {
        const pos::Mesa& m = conta.mesa;
        RegistroPAF r{QStringLiteral("S2"), {}};
        r.campos[QStringLiteral("CNPJ")] = m_cnpj;
        // A table with no valid opening hour is given midnight, so its date is still written: 10
        // May 2024 becomes 20240510000000 in the layout's moment format.
        r.campos[QStringLiteral("DT_ABER")] =
            QDateTime(m.dataAberta, m.horaAberta.isValid() ? m.horaAberta : QTime(0, 0));
        r.campos[QStringLiteral("SITU")] = QStringLiteral("O");
        r.campos[QStringLiteral("NUM_MESA")] = QString::number(m.codigo);
        r.campos[QStringLiteral("VL_TOT")] = m.total.toString(2);
        r.valido = m.hash == pos::digestoMesa(m);
        m_paf.Adicionar(r);
        for (const pos::ItemMesaAberta& i : conta.itens) {
            RegistroPAF x{QStringLiteral("S3"), {}};
            x.campos[QStringLiteral("COD_ITEM")] = QString::number(i.produto);
            x.campos[QStringLiteral("DESC_ITEM")] = i.descricao.trimmed();
            x.campos[QStringLiteral("QTDE_ITEM")] = i.qtd;
            x.campos[QStringLiteral("UNI_ITEM")] = i.unidade.trimmed();
            x.campos[QStringLiteral("VL_UNIT")] = i.preco;
            x.campos[QStringLiteral("NUM_MESA")] = QString::number(i.mesa);
            // The stored number of places is a minimum. A quantity of 0.375 with nDecimal 2 is
            // declared with 3 places, so its last digit is not lost.
            x.campos[QStringLiteral("QTDE_DECIMAL")] = casasDe(i.qtd, i.nDecimal.toInt());
            // A price with no stored number of places starts from 2: 4.90 is declared with 2
            // places and 4.999 with 3.
            x.campos[QStringLiteral("VL_DECIMAL")] =
                casasDe(i.preco, i.precoNDecimal.toInt() > 0 ? i.precoNDecimal.toInt() : 2);
            x.valido = i.hash == i.digesto();
            s3 << x;
        }
    }
    for (RegistroPAF& x : s3)
        m_paf.Adicionar(std::move(x));
}

// Adds a J1 record for each selected note and J2 records for the items of some of them. As with
// the tables, items wait in a list until the last J1 is added. EMPRESA is joined only to sort by
// CNPJ; being a LEFT JOIN, it does not remove a note whose company row is absent.
void TPAFNFCe::registrosJ1J2(const QDate& inicio, const QDate& fim) {
    Consulta c(
        m_conexao,
        QStringLiteral("SELECT VM.CODIGO, VM.HASH FROM NFCE_MASTER VM LEFT JOIN EMPRESA EMP ON EMP.CODIGO "
                       "= VM.FKEMPRESA WHERE VM.CODIGO > 0 AND VM.MODELO = '65' AND VM.CHAVE IS NOT "
                       "NULL AND VM.AMBIENTE = :A AND VM.SITUACAO IN ('T', 'O', 'C') AND VM.FKEMPRESA = "
                       ":E AND VM.DATA_EMISSAO >= :D1 AND VM.DATA_EMISSAO <= :D2 ORDER BY EMP.CNPJ, "
                       "VM.DATA_EMISSAO, VM.SERIE, VM.NUMERO"));
    c.bind(QStringLiteral(":A"), Ambiente)
        .bind(QStringLiteral(":E"), Empresa)
        .bind(QStringLiteral(":D1"), inicio)
        .bind(QStringLiteral(":D2"), fim)
        .executar();
    struct Nota {
        int codigo;
        QString hash;
    };
    // Codes and digests are collected first, so this query has been read to its end before the
    // reading of masters and items starts its own queries.
    QList<Nota> notas;
    while (c.proximo())
        notas << Nota{c.valor(0).toInt(), c.texto(QStringLiteral("HASH"))};
    QList<RegistroPAF> j2;
    for (const Nota& n : notas) {
        // The same reading and field set as the digests' writer.
        const MestreJ1 m = lerMestreJ1(m_conexao, n.codigo);
        // The list serves twice: it is the input of the digest check, and positions 3, 5, 7, 8 and
        // 15 supply the indicator fields below. Reordering camposJ1 would therefore put wrong
        // values in the record. A position past the end gives an empty string.
        const QStringList f = camposJ1(m);
        RegistroPAF r{QStringLiteral("J1"), {}};
        r.campos[QStringLiteral("CNPJ")] = m_cnpj;
        r.campos[QStringLiteral("DATA_EMISSAO")] = m.emissao;
        r.campos[QStringLiteral("SUBTOTAL")] = m.subtotal;
        r.campos[QStringLiteral("DESC_SUBTOTAL")] = m.desconto;
        r.campos[QStringLiteral("INDICADOR_DESC")] = f.value(3);
        r.campos[QStringLiteral("ACRES_SUBTOTAL")] = m.acrescimo;
        r.campos[QStringLiteral("INDICADOR_ACRES")] = f.value(5);
        r.campos[QStringLiteral("VALOR_LIQUIDO")] = m.total;
        r.campos[QStringLiteral("INDICADOR_CANC")] = f.value(7);
        r.campos[QStringLiteral("ORDEM_APLIC_DES_ACR")] = f.value(8);
        r.campos[QStringLiteral("NOME_CLIENTE")] = m.nomeCliente.trimmed();
        r.campos[QStringLiteral("CPFCNPJ_CLIENTE")] = algarismos(m.cpfNota);
        r.campos[QStringLiteral("NUMERO_NOTA")] = m.numero;
        r.campos[QStringLiteral("SERIE_NOTA")] = m.serie;
        r.campos[QStringLiteral("CHAVE_NF")] = m.chave;
        r.campos[QStringLiteral("TIPO_DOC")] = 1;
        r.campos[QStringLiteral("TIPOEMISSAO")] = f.value(15);
        r.valido = digestoConfere(f, n.hash.trimmed());
        m_paf.Adicionar(r);
        // Only notes whose emission type is "9" have their items listed; for the others the J1
        // record is the whole output.
        if (f.value(15) != QLatin1String("9"))
            continue;
        Consulta h(m_conexao,
                   QStringLiteral("SELECT HASH FROM NFCE_DETALHE WHERE FKVENDA = :C ORDER BY ITEM, "
                                  "CODIGO"));
        h.bind(QStringLiteral(":C"), n.codigo).executar();
        // Stored digests are paired with items by position, not by key. This query's order, ITEM
        // then CODIGO, must stay equal to that of lerItensJ2, or items would be compared with
        // their neighbours' digests. If the digest rows run out first, the remaining items are
        // checked against an empty string.
        for (const ItemJ2& i : lerItensJ2(m_conexao, n.codigo)) {
            const QString gravado = h.proximo() ? h.texto(QStringLiteral("HASH")).trimmed() : QString();
            const QStringList fi = camposJ2(m, i);
            RegistroPAF x{QStringLiteral("J2"), {}};
            x.campos[QStringLiteral("CNPJ")] = m_cnpj;
            x.campos[QStringLiteral("DATA_EMISSAO")] = m.emissao;
            x.campos[QStringLiteral("NUMERO_ITEM")] = i.item;
            x.campos[QStringLiteral("CODIGO_PRODUTO")] = i.produto;
            x.campos[QStringLiteral("DESCRICAO")] = i.descricao.trimmed();
            x.campos[QStringLiteral("QUANTIDADE")] = i.qtd;
            x.campos[QStringLiteral("UNIDADE")] = i.unidade.trimmed();
            x.campos[QStringLiteral("VALOR_UNITARIO")] = i.preco;
            x.campos[QStringLiteral("DESCONTO_ITEM")] = i.desconto;
            x.campos[QStringLiteral("ACRESCIMO_ITEM")] = i.acrescimo;
            x.campos[QStringLiteral("VALOR_LIQUIDO")] = i.total;
            x.campos[QStringLiteral("TOTALIZADOR_PARCIAL")] = totalizadorParcial(i.st, i.aliquota);
            x.campos[QStringLiteral("CASAS_DECIMAIS_QTDE")] = i.nDecimal;
            // A stored count of zero or less is taken as 2 places.
            x.campos[QStringLiteral("CASAS_DECIMAIS_VAL_UNIT")] = i.precoNDecimal > 0 ? i.precoNDecimal : 2;
            x.campos[QStringLiteral("NUMERO_NOTA")] = m.numero;
            x.campos[QStringLiteral("SERIE_NOTA")] = m.serie;
            x.campos[QStringLiteral("CHAVE_NF")] = m.chave;
            x.campos[QStringLiteral("TIPO_DOC")] = 1;
            x.valido = digestoConfere(fi, gravado);
            j2 << x;
        }
    }
    for (RegistroPAF& x : j2)
        m_paf.Adicionar(std::move(x));
}

// Generates the full register file and its signed XML. The end date comes before the start date in
// the parameters, which is easy to swap in a call because both are QDate. A false return does not
// mean that nothing was written: if only the XML step fails, the text file is already in Pasta.
bool TPAFNFCe::GerarRegistrosPAF(const QList<int>& produtos, const QDate& fim, const QDate& inicio) {
    m_erros.clear();
    m_xml.clear();
    m_paf.LimparRegistros();
    try {
        if (!inicio.isValid() || !fim.isValid())
            throw Erro(QStringLiteral("Intervalo de datas inválido!"));
        // U1 must come first, both as the opening record and because it sets m_cnpj for the
        // sections that follow.
        m_paf.Adicionar(identificacao(QStringLiteral("U1")));
        registrosA2(inicio, fim);
        registrosP2E2(produtos);
        registrosS2S3();
        registrosJ1J2(inicio, fim);
        const QByteArray chave = lerChaveEAD(
            m_inst.arquivoChaveEAD.isEmpty() ? QDir(pastaPrograma()).filePath(QStringLiteral("paf-ead.pem"))
                                             : m_inst.arquivoChaveEAD);
        // The period is part of the name: 1 to 31 May 2024 gives
        // Arq_RegistrosPAF_01052024_31052024.txt, and generating that period again uses the same
        // name.
        m_arquivo =
            QDir(Pasta).filePath(QStringLiteral("Arq_RegistrosPAF_%1_%2.txt").arg(data(inicio), data(fim)));
        m_paf.SalvarArquivo(m_arquivo, chave);
        // The text file must already be on disk, since the signer loads it from this path. The
        // number tells the two files apart in the XML: 1 here, 2 for the sales by CPF or CNPJ.
        return AssinarArquivoXML(m_arquivo, 1);
    } catch (const std::exception& e) {
        m_erros = mensagemDe(e);
        // SalvarArquivo clears the list when it succeeds; after an exception it is cleared here,
        // so a partly built set of records is not left behind.
        m_paf.LimparRegistros();
        return false;
    }
}

// Generates the file of sales to identified customers, as one total per CPF or CNPJ. A search
// value with no digits in it counts as no filter and brings every document of the period. The end
// date precedes the start date here too.
bool TPAFNFCe::GerarSaidasIdentCPFCNPJ(const QString& cpfCnpj, const QDate& fim, const QDate& inicio) {
    m_erros.clear();
    m_xml.clear();
    m_paf.LimparRegistros();
    try {
        if (!inicio.isValid() || !fim.isValid())
            throw Erro(QStringLiteral("Intervalo de datas inválido!"));
        m_paf.Adicionar(identificacao(QStringLiteral("Z1")));
        // Z1 identifies the company that uses the program; Z2 takes its data from the installation
        // settings in m_inst, not from the database.
        RegistroPAF z2{QStringLiteral("Z2"), {}};
        z2.campos[QStringLiteral("CNPJ")] = algarismos(m_inst.cnpj);
        z2.campos[QStringLiteral("IE")] = QString();
        z2.campos[QStringLiteral("IM")] = algarismos(m_inst.im);
        z2.campos[QStringLiteral("RAZAOSOCIAL")] = m_inst.razaoSocial;
        z2.campos[QStringLiteral("UF")] = m_inst.uf;
        m_paf.Adicionar(z2);
        RegistroPAF z3{QStringLiteral("Z3"), {}};
        z3.campos[QStringLiteral("NOME")] = m_inst.nomePAF;
        z3.campos[QStringLiteral("VERSAO")] = Versao;
        m_paf.Adicionar(z3);

        // One row per CPF or CNPJ with its total of the whole period, whatever punctuation it was typed
        // with; the filter compares digits and never enters the statement.
        Consulta c(
            m_conexao,
            QStringLiteral("SELECT VM.CPF_NOTA, SUM(VM.TOTAL) AS TOTAL FROM NFCE_MASTER VM WHERE "
                           "VM.CODIGO > 0 AND VM.CHAVE IS NOT NULL AND VM.AMBIENTE = :A AND "
                           "TRIM(VM.CPF_NOTA) <> '' AND VM.SITUACAO IN ('T', 'O') AND VM.FKEMPRESA = :E "
                           "AND VM.DATA_EMISSAO >= :D1 AND VM.DATA_EMISSAO <= :D2 GROUP BY VM.CPF_NOTA"));
        c.bind(QStringLiteral(":A"), Ambiente)
            .bind(QStringLiteral(":E"), Empresa)
            .bind(QStringLiteral(":D1"), inicio)
            .bind(QStringLiteral(":D2"), fim)
            .executar();
        const QString procurado = algarismos(cpfCnpj);
        QMap<QString, Currency> totais;
        while (c.proximo()) {
            const QString doc = algarismos(c.texto(QStringLiteral("CPF_NOTA")));
            // Text without a single digit passes the TRIM test in the statement but identifies
            // nobody, so it is skipped here.
            if (doc.isEmpty() || (!procurado.isEmpty() && doc != procurado))
                continue;
            // Rows that differ only in punctuation meet under the same key: 10.00 typed with dots
            // and 5.50 without give one total of 15.50. QMap keeps its keys sorted, so the Z4
            // records come out in text order of the digits.
            totais[doc] += c.moeda(QStringLiteral("TOTAL"));
        }
        for (auto i = totais.cbegin(); i != totais.cend(); ++i) {
            RegistroPAF z4{QStringLiteral("Z4"), {}};
            z4.campos[QStringLiteral("CPF_CNPJ")] = i.key();
            // Both total fields receive the same amount, the sum over the whole requested period.
            z4.campos[QStringLiteral("VL_TOTAL_MENSAL")] = i.value().toString();
            z4.campos[QStringLiteral("VL_TOTAL_VENDAS")] = i.value().toString();
            z4.campos[QStringLiteral("DATA_INI")] = inicio;
            z4.campos[QStringLiteral("DATA_FIN")] = fim;
            m_paf.Adicionar(z4);
        }
        const QByteArray chave = lerChaveEAD(
            m_inst.arquivoChaveEAD.isEmpty() ? QDir(pastaPrograma()).filePath(QStringLiteral("paf-ead.pem"))
                                             : m_inst.arquivoChaveEAD);
        // Only the month of the start date enters the name: a period starting on 1 May 2024 gives
        // Arq_SaidasIdentCPFCNPJ_052024.txt, and any other period starting in that month shares
        // it.
        m_arquivo = QDir(Pasta).filePath(
            QStringLiteral("Arq_SaidasIdentCPFCNPJ_%1.txt").arg(inicio.toString(QStringLiteral("MMyyyy"))));
        m_paf.SalvarArquivo(m_arquivo, chave);
        return AssinarArquivoXML(m_arquivo, 2);
    } catch (const std::exception& e) {
        m_erros = mensagemDe(e);
        m_paf.LimparRegistros();
        return false;
    }
}

// Wraps an existing text file in the signed XML, keeps the XML in m_xml and writes it beside the
// source with ".xml" appended, so "x.txt" gives "x.txt.xml". The CNPJ is the one left in m_cnpj by
// the last identificacao call. A blank path or a missing file is reported through m_erros without
// an exception.
bool TPAFNFCe::AssinarArquivoXML(const QString& arquivo, int numero) {
    m_erros.clear();
    m_xml.clear();
    if (arquivo.trimmed().isEmpty()) {
        m_erros = QStringLiteral("Arquivo inválido!");
        return false;
    }
    if (!QFileInfo::exists(arquivo)) {
        m_erros = QStringLiteral("Arquivo não encontrado!");
        return false;
    }
    try {
        if (!m_ssl)
            throw Erro(QStringLiteral("Componente de assinatura não disponível."));
        // The reset must precede the load and the assignments, because it replaces the whole
        // object, including the loaded name and content.
        m_xmlPaf.Limpar();
        m_xmlPaf.CarregarArquivo(arquivo);
        m_xmlPaf.NumeroArquivo = numero;
        m_xmlPaf.CNPJ = m_cnpj;
        // Read once so that date and time belong to the same instant; two readings around midnight
        // could pair one day with the other's hour.
        const QDateTime momento = agora();
        m_xmlPaf.DataGeracaoArquivo = momento.date();
        // Rebuilding the time from its parts drops the milliseconds: 14:03:27.845 becomes
        // 14:03:27.
        m_xmlPaf.HoraGeracaoArquivo =
            QTime(momento.time().hour(), momento.time().minute(), momento.time().second());
        m_xmlPaf.ArquiteturaBD = TOrtaPAFNFCe::Arquitetura::Local;
        m_xmlPaf.ArquiteturaSistema = TOrtaPAFNFCe::Arquitetura::Local;
        m_xml = m_xmlPaf.Assinar(*m_ssl);
        QFile f(arquivo + QStringLiteral(".xml"));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(m_xml.toUtf8()) < 0)
            throw Erro(QStringLiteral("Não foi possível gravar o arquivo %1.xml").arg(arquivo));
        return !m_xml.trimmed().isEmpty();
    } catch (const std::exception& e) {
        m_erros = mensagemDe(e);
        // The XML may already have been signed when the write fails; clearing it keeps a failed
        // call from leaving a result behind.
        m_xml.clear();
        return false;
    }
}

} // namespace ortaga::pos_fiscal
