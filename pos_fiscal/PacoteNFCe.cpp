/*
 * Builds the month's NFC-e package for the accountant and mails it. Gerar checks the period and
 * the pending documents, loads the transmitted and cancelled receipts, has the NF-e component
 * write each one's XML and PDF, exports the list built by Relatorio and zips the XML files.
 * EnviarEmail builds that list again and attaches it to a message with the zip. The paths come
 * from pastas, which may read the component's settings, so the component is configured before the
 * paths are asked for. The queries share the session's company and the production filter.
 */
#include "PacoteNFCe.h"
#include "DocumentosNFCe.h"
#include "DocumentosProducao.h"
#include "Programa.h"

#include "BackupXml.h"
#include "DocumentosCFe.h"
#include "Email.h"
#include "EmailEmpresa.h"
#include "Erro.h"
#include "OrtaDFeReport.h"
#include "OrtaNFeNotasFiscais.h"
#include "PosFiscalInterno.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ortaga::pos_fiscal {

namespace {

// An unknown letter gives an empty text, so the report shows a blank status instead of failing.
QString textoSituacao(const QString& s) {
    static const QHash<QString, QString> textos{{QStringLiteral("T"), QStringLiteral("TRANSMITIDO")},
                                                {QStringLiteral("D"), QStringLiteral("DUPLICIDADE")},
                                                {QStringLiteral("C"), QStringLiteral("CANCELADO")},
                                                {QStringLiteral("I"), QStringLiteral("INUTILIZADO")},
                                                {QStringLiteral("G"), QStringLiteral("GRAVADO")},
                                                {QStringLiteral("O"), QStringLiteral("OFF LINE")},
                                                {QStringLiteral("X"), QStringLiteral("DENEGADO")}};
    return textos.value(s);
}

} // namespace

// The connection and the data module are held by reference and must outlive this object; the
// session is copied, so a later change of company elsewhere does not reach it.
PacoteNFCe::PacoteNFCe(Conexao& conexao, TdmNFe& dm, const Sessao& sessao)
    : m_conexao(conexao), m_dm(dm), m_sessao(sessao) {
    // The default captures this object, so a copy of it would still call through the original one.
    // A caller may replace the function before Gerar to set the component up in another way.
    configurarComponente = [this](fiscal::nfe::TOrtaNFe&) { m_dm.ConfiguraNFe(QStringLiteral("NFCe")); };
}

// The column name is put into the SQL text itself, because a column cannot be a bound parameter;
// pass a fixed name from the code and no outside text. Each call runs its own query, and a missing
// company gives an empty text.
QString PacoteNFCe::textoEmpresa(const char* coluna) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT %1 FROM EMPRESA WHERE CODIGO = :E").arg(QLatin1String(coluna)));
    c.bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    return c.proximo() ? c.texto(QLatin1String(coluna)) : QString();
}

// The month comes from the first day alone. For a start on 05/03/2024 the month folder is
// base/digits/202403/, the zip sits beside it as base/digits/202403.zip, and the list goes inside
// the month folder.
PastasPacoteNFCe PacoteNFCe::pastas(const QDate& inicio) {
    Consulta c(m_conexao, QStringLiteral("SELECT PATHNFE FROM VENDAS_PARAMETROS WHERE EMPRESA = :E"));
    c.bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    QString base =
        c.proximo() ? caminhoNoPrograma(c.texto(QStringLiteral("PATHNFE")), pastaPrograma()) : QString();
    // Without a path in the company's settings the component's own folder is used. It reflects
    // whatever configuration the component has at this moment.
    if (base.isEmpty())
        base = m_dm.OrtaNFe().Configuracoes().Arquivos().PathNFe;
    const QString mes = inicio.toString(QStringLiteral("yyyyMM"));
    PastasPacoteNFCe p;
    // cleanPath drops a trailing slash, so the one added here does not double it. The CNPJ is
    // reduced to its digits because its usual punctuation contains a slash, which would split the
    // folder name.
    p.cnpj = QDir::cleanPath(QDir::fromNativeSeparators(base)) + QLatin1Char('/') +
             digitos(textoEmpresa("CNPJ")) + QLatin1Char('/');
    p.mes = p.cnpj + mes + QLatin1Char('/');
    p.zip = p.cnpj + mes + QStringLiteral(".zip");
    p.relatorio = p.mes + QStringLiteral("Lista NFC-e ") + mes + QStringLiteral(".pdf");
    return p;
}

// Receipts in these statuses without a key are not counted, so a receipt that was started but
// never got a key does not stop the package.
QString PacoteNFCe::pendentes(const QDate& inicio, const QDate& fim) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT COUNT(*) FROM NFCE_MASTER WHERE FKEMPRESA = :E AND SITUACAO IN "
                              "('D', 'G', 'O') AND CHAVE IS NOT NULL AND " ORTAGA_SQL_EM_PRODUCAO(
                                  "") " AND "
                                      "DATA_EMISSAO BETWEEN :I AND :F"));
    c.bind(QStringLiteral(":E"), m_sessao.empresa)
        .bind(QStringLiteral(":I"), inicio)
        .bind(QStringLiteral(":F"), fim)
        .executar();
    if (c.proximo() && c.valor(0).toInt() > 0)
        return QStringLiteral(
            "Existem NFCe com duplicidade, gravada e/ou contingência!\r\nNão é possível continuar!");
    return QString();
}

// The two sums split the same rows by one condition, so each transmitted or cancelled receipt
// counts either as production or as homologation. One read thus answers both whether there is
// something to package and what would be left out.
QString PacoteNFCe::semProducao(const QDate& inicio, const QDate& fim) {
    Consulta c(m_conexao,
               QStringLiteral(
                   "SELECT SUM(IIF(" ORTAGA_SQL_EM_PRODUCAO("") ", 1, 0)), SUM(IIF(" ORTAGA_SQL_EM_PRODUCAO(
                       "") ", 0, 1)) FROM NFCE_MASTER WHERE FKEMPRESA = :E AND SITUACAO IN ('T', 'C') AND "
                           "DATA_EMISSAO BETWEEN :I AND :F"));
    c.bind(QStringLiteral(":E"), m_sessao.empresa)
        .bind(QStringLiteral(":I"), inicio)
        .bind(QStringLiteral(":F"), fim)
        .executar();
    qint64 producao = 0, homologacao = 0;
    // With no rows in the period both sums are null, which read as 0 and lead to the message
    // without the homologation count.
    if (c.proximo()) {
        producao = c.valor(0).toLongLong();
        homologacao = c.valor(1).toLongLong();
    }
    if (producao > 0)
        return QString();
    QString m =
        QStringLiteral("Nenhuma NFC-e de produção no período %1 a %2")
            .arg(inicio.toString(QStringLiteral("dd/MM/yyyy")), fim.toString(QStringLiteral("dd/MM/yyyy")));
    if (homologacao > 0)
        m += QStringLiteral(" (%1 de homologação, sem valor fiscal)").arg(homologacao);
    return m + QStringLiteral(".\r\nNenhum arquivo foi gerado.");
}

// Builds one filter and one parameter list and runs three queries with them, so the documents, the
// summary and the tax codes describe the same set of receipts. The data is copied into memory
// datasets, which the report holds after the queries are closed.
std::unique_ptr<report::Report> PacoteNFCe::Relatorio(const QDate& inicio, const QDate& fim,
                                                      const QStringList& situacoes) {
    QStringList marcas;
    Parametros par{{QStringLiteral(":E"), m_sessao.empresa},
                   {QStringLiteral(":I"), inicio},
                   {QStringLiteral(":F"), fim}};
    for (int i = 0; i < situacoes.size(); ++i) {
        marcas << QStringLiteral(":S%1").arg(i);
        par.emplace_back(marcas.last(), situacoes[i]);
    }
    const QString filtro =
        // Production documents only: a test document issued in homologation is nothing to the accountant.
        QStringLiteral(
            "VM.FKEMPRESA = :E AND " ORTAGA_SQL_EM_PRODUCAO("VM.") " AND VM.DATA_EMISSAO BETWEEN :I AND "
                                                                   ":F AND VM.SITUACAO IN (") +
        (marcas.isEmpty() ? QStringLiteral("''") : marcas.join(QStringLiteral(", "))) + QLatin1Char(')');
    // The values of addRow below follow this order of columns; a column added here needs its value
    // at the same position there.
    auto documentos = std::make_shared<report::MemoryDataset>(
        QStringList{QStringLiteral("NUMERO"), QStringLiteral("DATA_EMISSAO"), QStringLiteral("CHAVE"),
                    QStringLiteral("PROTOCOLO"), QStringLiteral("SITUACAO"),
                    QStringLiteral("VIRTUAL_SITUACAO"), QStringLiteral("TOTAL")});
    {
        // The total is a subquery with COALESCE, so a document without items, such as a voided
        // number, still gives a row, with total 0.
        Consulta c(m_conexao,
                   QStringLiteral("SELECT VM.NUMERO, VM.DATA_EMISSAO, VM.CHAVE, VM.PROTOCOLO, VM.SITUACAO, "
                                  "COALESCE((SELECT SUM(VD.TOTAL) FROM NFCE_DETALHE VD WHERE VD.FKVENDA = "
                                  "VM.CODIGO), 0) AS TOTAL FROM NFCE_MASTER VM WHERE ") +
                       filtro + QStringLiteral(" ORDER BY VM.SITUACAO, VM.DATA_EMISSAO, VM.NUMERO"));
        c.bind(par).executar();
        while (c.proximo())
            documentos->addRow({c.valor(0).toInt(), c.valor(1).toDate(), c.texto(QStringLiteral("CHAVE")),
                                c.texto(QStringLiteral("PROTOCOLO")), c.texto(QStringLiteral("SITUACAO")),
                                textoSituacao(c.texto(QStringLiteral("SITUACAO"))),
                                QVariant::fromValue(c.moeda(QStringLiteral("TOTAL")))});
    }
    auto resumo = std::make_shared<report::MemoryDataset>(
        QStringList{QStringLiteral("SITUACAO"), QStringLiteral("VIRTUAL_SITUACAO"),
                    QStringLiteral("DATA_EMISSAO"), QStringLiteral("TOTAL")});
    {
        // The LEFT JOIN keeps documents without items in the summary for the same reason as in the
        // list above. Rows are one per status and date.
        Consulta c(m_conexao,
                   QStringLiteral("SELECT VM.SITUACAO, VM.DATA_EMISSAO, COALESCE(SUM(VD.TOTAL), 0) AS "
                                  "TOTAL FROM NFCE_MASTER VM LEFT JOIN NFCE_DETALHE VD ON VD.FKVENDA = "
                                  "VM.CODIGO WHERE ") +
                       filtro + QStringLiteral(" GROUP BY VM.SITUACAO, VM.DATA_EMISSAO ORDER BY 1, 2"));
        c.bind(par).executar();
        while (c.proximo())
            resumo->addRow({c.texto(QStringLiteral("SITUACAO")),
                            textoSituacao(c.texto(QStringLiteral("SITUACAO"))), c.valor(1).toDate(),
                            QVariant::fromValue(c.moeda(QStringLiteral("TOTAL")))});
    }
    // The tax codes the items were issued with.
    auto tributacao = std::make_shared<report::MemoryDataset>(
        QStringList{QStringLiteral("CST"), QStringLiteral("CSOSN"), QStringLiteral("TOTAL")});
    {
        // Here the items lead and the join is an inner one: a document without items has no tax
        // code to show.
        Consulta c(m_conexao,
                   QStringLiteral("SELECT VD.CST, VD.CSOSN, COALESCE(SUM(VD.TOTAL), 0) AS TOTAL FROM "
                                  "NFCE_DETALHE VD JOIN NFCE_MASTER VM ON VM.CODIGO = VD.FKVENDA WHERE ") +
                       filtro + QStringLiteral(" GROUP BY VD.CST, VD.CSOSN ORDER BY 1, 2"));
        c.bind(par).executar();
        while (c.proximo())
            tributacao->addRow({c.texto(QStringLiteral("CST")), c.texto(QStringLiteral("CSOSN")),
                                QVariant::fromValue(c.moeda(QStringLiteral("TOTAL")))});
    }
    auto empresa = std::make_shared<report::MemoryDataset>(
        QStringList{QStringLiteral("RAZAO"), QStringLiteral("FANTASIA"), QStringLiteral("CNPJ")});
    empresa->addRow({textoEmpresa("RAZAO"), textoEmpresa("FANTASIA"), textoEmpresa("CNPJ")});
    auto r = std::make_unique<report::Report>();
    r->load(QStringLiteral("ListadeNFCe.fr3"));
    // The template knows the documents under two dataset names; both point to the same rows, so
    // the query runs once.
    r->setDataset(QStringLiteral("frxDBRelatorioD"), documentos);
    r->setDataset(QStringLiteral("frxDBDataset3"), documentos);
    r->setDataset(QStringLiteral("frxDBRelatorioR"), resumo);
    r->setDataset(QStringLiteral("frxDBTributacao"), tributacao);
    r->setDataset(QStringLiteral("frxDBEmpresa"), empresa);
    r->setVariable(QStringLiteral("PERIODO"), inicio.toString(QStringLiteral("dd/MM/yyyy")) +
                                                  QStringLiteral(" a ") +
                                                  fim.toString(QStringLiteral("dd/MM/yyyy")));
    return r;
}

// The checks come before any file is touched. After them a failure at one receipt ends the run by
// an exception, before the list is exported and the former zip is replaced.
PastasPacoteNFCe PacoteNFCe::Gerar(const QDate& inicio, const QDate& fim,
                                   const std::function<void(int, int)>& progresso) {
    if (const QString m = checarPeriodoPacote(inicio, fim); !m.isEmpty())
        throw Erro(m);
    if (const QString m = pendentes(inicio, fim); !m.isEmpty())
        throw Erro(m);
    struct Documento {
        QString numero, situacao, xml, xmlCancelamento;
        Currency fed, est, mun;
    };
    // The rows are copied out in a block of their own, so the query is closed before the component
    // starts its work on the documents.
    QList<Documento> docs;
    {
        Consulta c(
            m_conexao,
            QStringLiteral("SELECT NUMERO, SITUACAO, XML, XML_CANCELAMENTO, TRIB_FED, TRIB_IMP, "
                           "TRIB_EST, TRIB_MUN FROM NFCE_MASTER WHERE FKEMPRESA = :E AND SITUACAO "
                           "IN ('T', 'C') AND " ORTAGA_SQL_EM_PRODUCAO("") " AND DATA_EMISSAO BETWEEN :I "
                                                                           "AND :F ORDER BY NUMERO"));
        c.bind(QStringLiteral(":E"), m_sessao.empresa)
            .bind(QStringLiteral(":I"), inicio)
            .bind(QStringLiteral(":F"), fim)
            .executar();
        // Documento is filled by position, so this order must match its fields. The federal figure
        // is the national and the imported share together: 3.00 and 1.50 give 4.50.
        while (c.proximo())
            docs << Documento{c.texto(QStringLiteral("NUMERO")),
                              c.texto(QStringLiteral("SITUACAO")),
                              c.texto(QStringLiteral("XML")),
                              c.texto(QStringLiteral("XML_CANCELAMENTO")),
                              c.moeda(QStringLiteral("TRIB_FED")) + c.moeda(QStringLiteral("TRIB_IMP")),
                              c.moeda(QStringLiteral("TRIB_EST")),
                              c.moeda(QStringLiteral("TRIB_MUN"))};
    }
    fiscal::nfe::TOrtaNFe& nfe = m_dm.OrtaNFe();
    // This must precede pastas, which falls back to the component's folder when the company has no
    // path set.
    configurarComponente(nfe);
    const PastasPacoteNFCe p = pastas(inicio);
    // Creating the month folder also creates the CNPJ folder above it, where the zip is written.
    if (!QDir().mkpath(p.mes))
        throw Erro(QStringLiteral("Não foi possível criar a pasta %1").arg(p.mes));
    QStringList arquivos;
    int feitos = 0;
    for (const Documento& d : docs) {
        if (d.xml.trimmed().isEmpty())
            throw Erro(QStringLiteral("Erro XML não encontrado.\r\nNFCe: ") + d.numero + kSuporte);
        fiscal::nfe::TNotasFiscais& notas = nfe.NotasFiscais();
        // The component's list is shared and keeps what was loaded before. Without clearing it,
        // notas[0] below would still be the previous receipt.
        notas.Clear();
        // A cancelled NFC-e goes as its cancelled document when that is stored as one.
        if (EstadoNFCe::daLetra(d.situacao) == EstadoNFCe::Cancelado &&
            !d.xmlCancelamento.trimmed().isEmpty())
            notas.LoadFromString(d.xmlCancelamento);
        // Reached with an empty list when the receipt is not cancelled, has no cancellation XML,
        // or has one that yields no document. The issued XML is then used, and the cancelled mark
        // on the PDF still comes from the status.
        if (notas.Count() == 0)
            notas.LoadFromString(d.xml);
        if (notas.Count() == 0)
            throw Erro(QStringLiteral("Erro ao carregar o XML.\r\nNFCe: ") + d.numero + kSuporte);
        fiscal::nfe::NotaFiscal& nota = notas[0];
        m_dm.ImpressoraA4NFCe(QStringLiteral("NFCe"));
        // The cast gives null for any other kind of DANFE printer; the PDF is then skipped while
        // the XML is still written.
        if (auto* danfe = dynamic_cast<fiscal::danfe::TOrtaDFeDANFeReport*>(nfe.DANFE())) {
            danfe->NFeCancelada = EstadoNFCe::daLetra(d.situacao) == EstadoNFCe::Cancelado;
            // The tax shares come from the database row and are set anew for each receipt, since
            // the printer object is reused and would otherwise carry the previous figures.
            danfe->vTribFed = d.fed;
            danfe->vTribEst = d.est;
            danfe->vTribMun = d.mun;
            danfe->ImprimirDANFEPDF(&nota.NFe());
        }
        nota.GravarXML();
        // The name is read after saving, and gathered so that the zip receives the files of this
        // run rather than whatever the folder holds. A name already gathered is not added twice.
        const QString arquivo = nota.NomeArq();
        if (!arquivo.isEmpty() && !arquivos.contains(arquivo))
            arquivos << arquivo;
        if (progresso)
            progresso(++feitos, int(docs.size()));
    }
    Relatorio(inicio, fim, {QStringLiteral("T"), QStringLiteral("I"), QStringLiteral("C")})
        ->exportPdf(p.relatorio);
    // The zip of an earlier run goes first, so that none of its entries can stay in the new one.
    QFile::remove(p.zip);
    orcamentos::compactanfce(p.cnpj, inicio.toString(QStringLiteral("yyyyMM")), arquivos);
    return p;
}

QString PacoteNFCe::assuntoEmail(const QDate& mes) {
    return QStringLiteral("Arquivos XML NFCe CNPJ ") + textoEmpresa("CNPJ") + QStringLiteral(" mês ") +
           mes.toString(QStringLiteral("MMyyyy"));
}

// The recipient and the zip are checked before the list is rewritten, so a refused call leaves the
// existing list as it was. An empty report path skips the list, and the mail then carries the zip
// alone.
void PacoteNFCe::EnviarEmail(const QString& contador, const QString& zip, const QString& relatorio,
                             const QDate& inicio, const QDate& fim, const QString& arquivoCA,
                             const std::function<void(int)>& progresso) {
    if (contador.trimmed().isEmpty())
        throw Erro(QStringLiteral("Informe e-mail do contador!"));
    if (!QFileInfo::exists(zip))
        throw Erro(QStringLiteral("Arquivo não existe!"));
    const QDate& mes = inicio;
    if (!relatorio.isEmpty()) {
        if (const QString pasta = QFileInfo(relatorio).absolutePath(); !QDir().mkpath(pasta))
            throw Erro(QStringLiteral("Não foi possível criar a pasta %1").arg(pasta));
        Relatorio(inicio, fim, {QStringLiteral("T"), QStringLiteral("I"), QStringLiteral("C")})
            ->exportPdf(relatorio);
    }
    // Step 1 is reported before the account is read; the later numbers come from the mail steps
    // themselves.
    if (progresso)
        progresso(1);
    TEmail conta;
    TEmail::GetEmail(conta, m_conexao, m_sessao.empresa);
    const ContaEmail smtp = conta.contaSmtp(arquivoCA);
    const QString mesAno = mes.toString(QStringLiteral("MMyyyy"));
    MensagemEmail m;
    m.nomeRemetente = textoEmpresa("FANTASIA");
    m.para = contador.trimmed().toLower();
    m.assunto = assuntoEmail(mes);
    m.texto = QStringLiteral(
                  "Prezado(a),\r\n\r\nSegue em anexo os arquivos XML das notas fiscais (NFC-e) emitidas no "
                  "mês de ") +
              mesAno + QStringLiteral(" pelo Quibo PDV\r\n\r\n\r\nAtt,\r\n") +
              textoEmpresa("RAZAO").trimmed() + QStringLiteral(" - CNPJ ") + textoEmpresa("CNPJ") +
              QStringLiteral("\r\n");
    // Escaping comes before the line breaks are turned into tags; in the other order the tags
    // would be escaped too and show as text. It also keeps a company name with an ampersand or
    // angle brackets readable.
    m.html = m.texto.toHtmlEscaped().replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    // The whole file is read into the message, so the attachment no longer depends on the file
    // once this returns. A file that cannot be opened stops the mail before anything is sent.
    auto anexar = [&](const QString& arquivo) {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            throw Erro(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(arquivo, f.errorString()));
        m.anexos << AnexoEmail{QFileInfo(arquivo).fileName(), f.readAll()};
    };
    anexar(zip);
    if (QFileInfo::exists(relatorio))
        anexar(relatorio);
    enviarEmail(smtp, m, [&](PassoEmail passo) {
        if (progresso)
            progresso(int(passo));
    });
}

} // namespace ortaga::pos_fiscal
