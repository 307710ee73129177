/*
 * Lists a company's NF-e for a grid, tells whether one may be edited, and duplicates one as a new
 * note. The listing builds a single SELECT from fixed fragments picked by the chosen column, with
 * what the user typed travelling only as bound parameters, and turns each row into a LinhaNFe.
 * Duplication reserves a number and a key first, then copies header and items inside one
 * transaction, using two column lists that decide what a copy inherits.
 */
#include "ListaNFe.h"

#include "NumeracaoNFe.h"
#include "Numerador.h"
#include "OrtaDFeUtil.h"

#include <QRegularExpression>

namespace ortaga::nfe {

// The enum value is the index into the list, so the titles must stay in the order of ColunaNFe. A
// value outside the list gives an empty title, since QStringList::value does not fail on a bad
// index.
QString tituloColunaNFe(ColunaNFe c) {
    static const QStringList t = {
        QStringLiteral("Série"),      QStringLiteral("Número"),    QStringLiteral("Data Emissão"),
        QStringLiteral("Data Saída"), QStringLiteral("CPF/CNPJ"),  QStringLiteral("Cliente"),
        QStringLiteral("Chave"),      QStringLiteral("Protocolo"), QStringLiteral("Total"),
        QStringLiteral("Cód. Erro"),  QStringLiteral("Erro"),      QStringLiteral("XML")};
    return t.value(static_cast<int>(c));
}

// The digit count picks the mask: 11 digits such as 12345678901 become 123.456.789-01, and 14 such
// as 12345678000195 become 12.345.678/0001-95. Punctuation already present is dropped before
// counting, so a formatted document comes out the same.
QString formatarDocumento(const QString& documento) {
    static const QRegularExpression naoDigito(QStringLiteral("\\D"));
    const QString d = QString(documento).remove(naoDigito);
    if (d.size() == 11)
        return QStringLiteral("%1.%2.%3-%4").arg(d.mid(0, 3), d.mid(3, 3), d.mid(6, 3), d.mid(9, 2));
    if (d.size() == 14)
        return QStringLiteral("%1.%2.%3/%4-%5")
            .arg(d.mid(0, 2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 4), d.mid(12, 2));
    // With any other count the text goes back as it was received, not the stripped digits, so
    // nothing stored is hidden from the user.
    return documento;
}

// Company, environment, emission period and situation restrict every listing; `f.coluna` then
// decides both which extra filter applies and how the rows are sorted.
QList<LinhaNFe> ListaNFe::listar(const FiltroNFe& f) {
    // The LEFT JOIN keeps notes whose client has no PESSOA row; their name, document and contact
    // columns come back NULL.
    QString sql = QStringLiteral(
        "SELECT N.CODIGO, N.SERIE, N.NUMERO, N.DATA_EMISSAO, N.DATA_SAIDA, N.CHAVE, N.PROTOCOLO, N.TOTAL, "
        "N.CSTAT, "
        "N.XMOTIVO, N.ARQUIVO, N.SITUACAO, N.ERROVALIDACAO, P.CNPJ, P.RAZAO, P.EMAIL1, P.WHATSAPP FROM "
        "NFE_MASTER N "
        "LEFT JOIN PESSOA P ON P.CODIGO = N.ID_CLIENTE WHERE N.CODIGO > 0 AND N.FKEMPRESA = :EMPRESA AND "
        "N.AMBIENTE = :AMBIENTE AND N.DATA_EMISSAO BETWEEN :INICIO AND :FIM AND N.SITUACAO = :SITUACAO");
    Parametros p = {{QStringLiteral(":EMPRESA"), f.empresa},
                    {QStringLiteral(":AMBIENTE"), f.ambiente},
                    {QStringLiteral(":INICIO"), f.inicio},
                    {QStringLiteral(":FIM"), f.fim},
                    {QStringLiteral(":SITUACAO"), f.situacao}};
    const QString texto = f.texto.trimmed();
    // With `porParte` the text may occur anywhere in the column ("%abc%"), otherwise only at its
    // start ("abc%"). Series and number do not use the prefix and match from the start in both
    // modes.
    const QString prefixo = f.porParte ? QStringLiteral("%") : QString();
    // Adds a condition and its value together, so the SQL and the parameters stay in step. It uses
    // the fixed name :TEXTO, which works because at most one case of the switch below runs per
    // listing.
    const auto como = [&](const QString& condicao, const QString& valor) {
        sql += QStringLiteral(" AND ") + condicao;
        p.emplace_back(QStringLiteral(":TEXTO"), valor);
    };
    // For this column the period serves as the filter and the typed text is ignored. The emission
    // condition above still holds, so both dates must fall within the period, and a note without
    // an exit date drops out.
    if (f.coluna == ColunaNFe::Saida) {
        sql += QStringLiteral(" AND N.DATA_SAIDA BETWEEN :SAIDA1 AND :SAIDA2");
        p.emplace_back(QStringLiteral(":SAIDA1"), f.inicio);
        p.emplace_back(QStringLiteral(":SAIDA2"), f.fim);
    } else if (!texto.isEmpty()) {
        switch (f.coluna) {
        case ColunaNFe::Serie:
            como(QStringLiteral("N.SERIE LIKE :TEXTO"), texto + QStringLiteral("%"));
            break;
        case ColunaNFe::Numero:
            // The number is compared as text to allow a search by its first digits: "12" finds 12,
            // 120 and 1234.
            como(QStringLiteral("CAST(N.NUMERO AS VARCHAR(20)) LIKE :TEXTO"), texto + QStringLiteral("%"));
            break;
        case ColunaNFe::Cnpj:
        case ColunaNFe::Cliente:
            // One text searches name, trade name and document, whichever of the two columns is
            // chosen. A note without a PESSOA row cannot match, because LIKE on NULL is not true.
            sql += QStringLiteral(" AND (P.RAZAO LIKE :T1 OR P.FANTASIA LIKE :T2 OR P.CNPJ LIKE :T3)");
            for (const char* n : {":T1", ":T2", ":T3"})
                p.emplace_back(QLatin1String(n), prefixo + texto + QStringLiteral("%"));
            break;
        case ColunaNFe::Chave:
            como(QStringLiteral("N.CHAVE LIKE :TEXTO"), prefixo + texto + QStringLiteral("%"));
            break;
        case ColunaNFe::Protocolo:
            como(QStringLiteral("N.PROTOCOLO LIKE :TEXTO"), prefixo + texto + QStringLiteral("%"));
            break;
        case ColunaNFe::Total:
            // The number typed, as a value: "1.500,50" and "1500.50" alike.
            if (const auto v = Currency::parse(texto)) {
                // The typed total is a lower bound, not an exact match: 1500.50 lists the notes of
                // that value or more. Text that does not parse as a number adds no condition, and
                // the listing stays as if nothing had been typed.
                sql += QStringLiteral(" AND N.TOTAL >= :TOTAL");
                p.emplace_back(QStringLiteral(":TOTAL"), v->toString(4));
            }
            break;
        default:
            break;
        }
    }
    // Orderings by column, never text from outside.
    const QString direcao = f.descendente ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    // A column without a case here adds no ORDER BY, so its rows come in whatever order the
    // database returns them.
    switch (f.coluna) {
    case ColunaNFe::Serie:
    case ColunaNFe::Numero:
        sql += QStringLiteral(" ORDER BY N.SERIE, N.NUMERO") + direcao;
        break;
    case ColunaNFe::Emissao:
        sql += QStringLiteral(" ORDER BY N.DATA_EMISSAO") + direcao;
        break;
    case ColunaNFe::Saida:
        sql += QStringLiteral(" ORDER BY N.DATA_SAIDA") + direcao;
        break;
    case ColunaNFe::Cnpj:
        sql += QStringLiteral(" ORDER BY P.CNPJ") + direcao;
        break;
    case ColunaNFe::Cliente:
        sql += QStringLiteral(" ORDER BY P.RAZAO") + direcao;
        break;
    case ColunaNFe::Chave:
        sql += QStringLiteral(" ORDER BY N.CHAVE") + direcao;
        break;
    case ColunaNFe::Protocolo:
        sql += QStringLiteral(" ORDER BY N.PROTOCOLO") + direcao;
        break;
    case ColunaNFe::Total:
        sql += QStringLiteral(" ORDER BY N.TOTAL") + direcao;
        break;
    default:
        break;
    }
    Consulta c(m_conexao, sql);
    c.bind(p).executar();
    QList<LinhaNFe> l;
    while (c.proximo()) {
        LinhaNFe n;
        n.codigo = static_cast<int>(c.inteiro(QStringLiteral("CODIGO")));
        n.serie = c.texto(QStringLiteral("SERIE"));
        n.numero = static_cast<int>(c.inteiro(QStringLiteral("NUMERO")));
        // A NULL date becomes an invalid QDate, so users of the row should test isValid() before
        // formatting it.
        n.emissao = c.valor(QStringLiteral("DATA_EMISSAO")).toDate();
        n.saida = c.valor(QStringLiteral("DATA_SAIDA")).toDate();
        n.chave = c.texto(QStringLiteral("CHAVE"));
        n.protocolo = c.texto(QStringLiteral("PROTOCOLO"));
        n.total = c.moeda(QStringLiteral("TOTAL"));
        n.cstat = static_cast<int>(c.inteiro(QStringLiteral("CSTAT")));
        n.xmotivo = c.texto(QStringLiteral("XMOTIVO"));
        n.arquivo = c.texto(QStringLiteral("ARQUIVO"));
        n.situacao = c.texto(QStringLiteral("SITUACAO"));
        n.erroValidacao = c.texto(QStringLiteral("ERROVALIDACAO"));
        n.cnpj = c.texto(QStringLiteral("CNPJ"));
        n.razao = c.texto(QStringLiteral("RAZAO"));
        n.email = c.texto(QStringLiteral("EMAIL1"));
        n.whatsapp = c.texto(QStringLiteral("WHATSAPP"));
        l.append(n);
    }
    return l;
}

// An empty answer means the note may be edited. A code that daLetra does not recognise is refused
// with the same message as a state that is not editable.
QString ListaNFe::recusaAlterar(const QString& situacao) {
    if (const std::optional<EstadoNFe> e = EstadoNFe::daLetra(situacao); e && e->editavel())
        return {};
    return QStringLiteral("Não é possivel alterar uma NFe transmitida!");
}

namespace {
// Columns a copy takes from its source. Not the key, XML, protocol, numeric code, cancellation, sale link,
// import mark and cash part: a copy carrying the sale's link would cancel the sale with it.
const char* const ColunasCopiaNota =
    "MODELO, SERIE, ID_EMITENTE, ID_CLIENTE, ID_TRANSPORTADOR, FK_USUARIO, FK_CAIXA, FK_VENDEDOR, "
    "TIPO_FRETE, "
    "SUBTOTAL, TIPO_DESCONTO, DESPESAS, SEGURO, FRETE, DESCONTO, TROCO, TOTAL, BASE_ST, TOTAL_ST, BASE_IPI, "
    "TOTAL_IPI, BASEICMS, TOTALICMS, BASEICMSPIS, TOTALICMSPIS, BASEICMSCOF, TOTALICMSCOFINS, BASEISS, "
    "TOTALISS, "
    "OBSFISCO, OBSCONTRIBUINTE, EMAIL, TRIB_MUN, TRIB_EST, TRIB_FED, TRIB_IMP, FLAG, FKORCAMENTO, FKNOTA, "
    "ESPECIE, "
    "MARCA, NVOL, QVOL, PESOB, PESOL, PLACA, UFPLACA, RNTC, FKEMPRESA, TIPO_EMISSAO, FINALIDADE, MOVIMENTO, "
    "CFOP, "
    "CHAVE_NFE_REFERENCIADA, NPEDIDO, OUTROS, MOTIVO_CONTIGENCIA, BASE_ICMS_ST, VALOR_ICMS_ST, VFCPUFDEST, "
    "VICMSUFDEST, VICMSUFREMET, CONSUMIDOR_FINAL, VFCP, NUMERO_AUTORIZACAO, CNPJ_CARTAO, TPINTEGRA, "
    "TPBANDEIRA, "
    "INDPAG, TPPAG, GERA_ES, TOTAL_DESONERACAO, PERC_DESCONTO, NOME, AMBIENTE";
// CODIGO, FKNFE and SITUACAO are left out because the INSERT in duplicar sets them itself; listing
// one here would name the column twice and make the statement fail. The header list follows the
// same rule for its own key, number, code, dates, times and situation.
const char* const ColunasCopiaItem =
    "ID_PRODUTO, ITEM, COD_BARRA, NCM, CFOP, CST, CSOSN, TIPO, QTD, E_MEDIO, BASE_ICMS, ALIQ_ICMS, "
    "VALOR_ICMS, "
    "CST_COFINS, BASE_COFINS_ICMS, ALIQ_COFINS_ICMS, VALOR_COFINS_ICMS, CST_PIS, BASE_PIS_ICMS, "
    "ALIQ_PIS_ICMS, "
    "VALOR_PIS_ICMS, TRIB_MUN, TRIB_EST, TRIB_FED, TRIB_IMP, FLAG, UNIDADE, FRETE, DESPESAS, SEGURO, "
    "DESCONTO, "
    "BASE_IPI, ALIQ_IPI, VALOR_IPI, CST_IPI, OUTROS, BASE_ICMS_ST, VALOR_ICMS_ST, VBCUFDEST, VFCP, "
    "PICMSUFDEST, "
    "PICMSINTER, PICMSINTERPART, VFCPUFDEST, VICMSUFDEST, VICMSUFREMET, ALIQ_ICMS_ST, GERA_ES, "
    "BASE_DESONERACAO, "
    "ALIQ_DESONERACAO, MOTDESICMS, VICMSDESON, INFO_ADICIONAIS, CEST, PRECO, NPEDIDO, TOTAL, EVENDA, "
    "BLOQUEADO, "
    "E_S, PICMSDEFERIDO, VICMSDEFERIDO, VALOR_ICMS_ST_RET, DESCRICAO_COMPLEMENTAR, DESCRICAO, COD_ENQ_IPI, "
    "MVA, "
    "PESO_L, PESO_B, CTRIB, CSTIBS, ALIQ_IBS, ALIQ_CBS, VALOR_IBS, VALOR_CBS";
} // namespace

// Returns the CODIGO of the new note. A missing source raises Erro before a number is reserved, so
// a bad `codigo` does not use one up.
int ListaNFe::duplicar(int codigo, const QDateTime& agora) {
    Consulta fonte(m_conexao, QStringLiteral("SELECT FKEMPRESA, SERIE FROM NFE_MASTER WHERE CODIGO = :C"));
    fonte.bind(QStringLiteral(":C"), codigo).executar();
    if (!fonte.proximo())
        throw Erro(QStringLiteral("NF-e não encontrada!"));
    const int empresa = static_cast<int>(fonte.inteiro(QStringLiteral("FKEMPRESA")));
    const QString serie = fonte.texto(QStringLiteral("SERIE"));
    // The number is reserved for the source's own company and series, which the copy inherits
    // through the column list, so number and series belong together.
    const int numero = ReservaNumeroNFe(m_conexao, empresa, serie, 1, false);
    const int copia =
        static_cast<int>(proximaChave(m_conexao, QStringLiteral("NFE_MASTER"), QStringLiteral("CODIGO")));
    // Header and items are written in one transaction, so that a failure among the items does not
    // leave a committed note with only part of them.
    Transacao t(m_conexao);
    const QString colunas = QLatin1String(ColunasCopiaNota);
    // QString::arg replaces every %1, so the same list fills the INSERT columns and the SELECT and
    // the two cannot drift apart. The fixed columns before it must match the values by position.
    // Emission and exit both take the date and time of `agora`, the situation starts at '1'
    // whatever the source's was, and CNF is generated from the new number and padded with zeros to
    // 8 digits, 4271 giving 00004271.
    m_conexao.executar(
        QStringLiteral("INSERT INTO NFE_MASTER (CODIGO, NUMERO, CNF, DATA_EMISSAO, DATA_SAIDA, "
                       "HORA_EMISSAO, HORA_SAIDA, SITUACAO, %1) SELECT :COPIA, :NUMERO, :CNF, :D, :D, "
                       ":H, :H, '1', %1 FROM NFE_MASTER WHERE CODIGO = :FONTE")
            .arg(colunas),
        {{QStringLiteral(":COPIA"), copia},
         {QStringLiteral(":NUMERO"), numero},
         {QStringLiteral(":CNF"),
          QStringLiteral("%1").arg(fiscal::OrtaDFeUtil::GerarCodigoDFe(numero, 8), 8, 10, QLatin1Char('0'))},
         {QStringLiteral(":D"), agora.date()},
         {QStringLiteral(":H"), agora.time()},
         {QStringLiteral(":FONTE"), codigo}});
    // The item keys are all collected before the first insert, so no row is added to NFE_DETALHE
    // while this query is still being read. The order gives the copies ascending items as their
    // keys are drawn.
    Consulta itens(m_conexao,
                   QStringLiteral("SELECT CODIGO FROM NFE_DETALHE WHERE FKNFE = :C ORDER BY ITEM, CODIGO"));
    itens.bind(QStringLiteral(":C"), codigo).executar();
    QList<int> origem;
    while (itens.proximo())
        origem.append(static_cast<int>(itens.inteiro(QStringLiteral("CODIGO"))));
    const QString colunasItem = QLatin1String(ColunasCopiaItem);
    // Each item needs a key of its own, hence one INSERT per row instead of a single one for the
    // whole note. A source without items yields a copy with only the header.
    for (int item : origem)
        m_conexao.executar(
            QStringLiteral("INSERT INTO NFE_DETALHE (CODIGO, FKNFE, SITUACAO, %1) SELECT :NOVO, :NFE, "
                           "'1', %1 FROM NFE_DETALHE WHERE CODIGO = :ITEM")
                .arg(colunasItem),
            {{QStringLiteral(":NOVO"),
              proximaChave(m_conexao, QStringLiteral("NFE_DETALHE"), QStringLiteral("CODIGO"))},
             {QStringLiteral(":NFE"), copia},
             {QStringLiteral(":ITEM"), item}});
    t.commit();
    return copia;
}

} // namespace ortaga::nfe
