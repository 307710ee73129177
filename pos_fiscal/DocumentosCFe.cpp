/*
 * Lists a company's CF-e records by filter, packs a month of them as XML files, report and zip for
 * the accountant, and cancels or prints single ones through the SAT device. DocumentosCFe does the
 * listing, the package and the e-mail from the database. OperacoesCFe drives the component held by
 * TDMSat and reconfigures it before each cancellation or print. Both limit their NFCE_MASTER
 * queries to the session's company, and both branch on the situation letter through EstadoNFCe. A
 * package is made first and mailed afterwards: Gerar writes the files whose paths EnviarEmail then
 * takes. In a cancellation the device acts first and the database follows in one transaction.
 */
#include "DocumentosCFe.h"

#include "BackupXml.h"
#include "Contadores.h"
#include "DMEstoque.h"
#include "DocumentosNFCe.h"
#include "Email.h"
#include "EmailEmpresa.h"
#include "Erro.h"
#include "EstoqueNFCe.h"
#include "FechaVenda.h"
#include "GravaLog.h"
#include "PosFiscalInterno.h"
#include "RecibosNFCe.h"
#include "Schema.h"
#include "Vendas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace ortaga::pos_fiscal {

namespace {

// The class is [0-9] rather than \d, and the anchors refuse a key with text around it. A leading
// blank would fail the match, which is why documentosPacote trims the key as it reads it.
bool chaveValida(const QString& chave) {
    static const QRegularExpression re(QStringLiteral("^[0-9]{44}$"));
    return re.match(chave).hasMatch();
}

// Reads one column of the company's row as text, blank when the company has no row. The column
// name goes into the SQL itself, since an identifier cannot be bound, so callers must pass a fixed
// name from the code and never typed text. The callers here pass literals.
QString textoEmpresa(Conexao& conexao, int empresa, const char* coluna) {
    Consulta c(conexao,
               QStringLiteral("SELECT %1 FROM EMPRESA WHERE CODIGO = :E").arg(QLatin1String(coluna)));
    c.bind(QStringLiteral(":E"), empresa).executar();
    return c.proximo() ? c.texto(QLatin1String(coluna)) : QString();
}

} // namespace

// Pairs each tab's caption with the situation letter it stands for. The letter is the kind of
// value montarConsultaCFe compares with VM.SITUACAO, so a tab shows one situation only.
const QList<AbaCFe>& abasCFe() {
    static const QList<AbaCFe> abas{{QStringLiteral("Transmitidos"), QStringLiteral("T")},
                                    {QStringLiteral("Gravados"), QStringLiteral("G")},
                                    {QStringLiteral("Cancelados"), QStringLiteral("C")}};
    return abas;
}

// An unknown or blank letter gives blank text rather than an error, so the report still prints a
// row with such a situation.
QString textoSituacaoCFe(const QString& situacao) {
    if (EstadoNFCe::daLetra(situacao) == EstadoNFCe::Transmitido)
        return QStringLiteral("TRANSMITIDO");
    if (EstadoNFCe::daLetra(situacao) == EstadoNFCe::Gravado)
        return QStringLiteral("GRAVADO");
    if (EstadoNFCe::daLetra(situacao) == EstadoNFCe::Cancelado)
        return QStringLiteral("CANCELADO");
    return QString();
}

// The titles are looked up by the enum's number, so their order must follow ColunaCFe: inserting a
// column in one place alone shifts the captions after it. A number outside the list gives a blank
// title.
QString tituloColunaCFe(ColunaCFe coluna) {
    static const QStringList titulos{
        QStringLiteral("Série"),     QStringLiteral("Número"),    QStringLiteral("Dt. Emissão"),
        QStringLiteral("Chave"),     QStringLiteral("Protocolo"), QStringLiteral("CPF"),
        QStringLiteral("Caixa"),     QStringLiteral("Usuário"),   QStringLiteral("Vendedor"),
        QStringLiteral("Total"),     QStringLiteral("Nº Pedido"), QStringLiteral("SAT Nº"),
        QStringLiteral("CNF"),       QStringLiteral("CDV"),       QStringLiteral("Nº Sessão"),
        QStringLiteral("Cód. Erro"), QStringLiteral("Erro")};
    return titulos.value(int(coluna));
}

// Builds the SQL text and its parameter list side by side without touching the database: base
// query, optional text filter, situation, then order. Each placeholder appended to the text needs
// its value appended to the list in the same step. The filter and the order both depend on the
// same column, the one selected in f.coluna.
ConsultaNFCe montarConsultaCFe(const FiltroCFe& f) {
    if (!f.inicio.isValid() || !f.fim.isValid())
        throw Erro(QStringLiteral("Intervalo de datas inválido!"));
    ConsultaNFCe c;
    // The joins are LEFT, so a CF-e without customer, cash account, seller or user still appears,
    // with those fields null. A text filter on one of the joined columns does drop such rows,
    // because null starts with nothing. BETWEEN takes in both end dates.
    c.sql = QStringLiteral(
        "SELECT VM.CODIGO, VM.SERIE, VM.NUMERO, VM.SAT_NUMERO_CFE, VM.DATA_EMISSAO, VM.HORA_EMISSAO, "
        "VM.CHAVE, VM.PROTOCOLO, VM.CPF_NOTA, CX.DESCRICAO AS CAIXA, US.LOGIN, VE.NOME AS VENDEDOR, "
        "VM.TOTAL, VM.FK_VENDA, VM.SAT_NUMERO_SERIE, VM.CNF, VM.CDV, VM.NUMERO_SESSAO, VM.CSTAT, VM.XMOTIVO, "
        "VM.SITUACAO, PES.RAZAO, PES.EMAIL1 FROM NFCE_MASTER VM LEFT JOIN PESSOA PES ON PES.CODIGO = "
        "VM.ID_CLIENTE LEFT JOIN CONTAS CX ON CX.CODIGO = VM.FK_CAIXA LEFT JOIN VENDEDORES VE ON VE.CODIGO = "
        "VM.FK_VENDEDOR LEFT JOIN USUARIOS US ON US.CODIGO = VM.FK_USUARIO WHERE VM.CODIGO > 0 AND "
        "VM.FKEMPRESA = :EMPRESA AND VM.DATA_EMISSAO BETWEEN :DATA1 AND :DATA2");
    c.parametros = {{QStringLiteral(":EMPRESA"), f.empresa},
                    {QStringLiteral(":DATA1"), f.inicio},
                    {QStringLiteral(":DATA2"), f.fim}};
    // The typed text is a bound value, matched case-sensitively at the start of the column.
    const QString texto = f.texto;
    // Appends the clause and its value together. It may run once per query only, as the
    // placeholder name is fixed; the switch below guarantees that by calling it from one case at a
    // time.
    auto comeca = [&](const char* campo) {
        c.sql += QStringLiteral(" AND ") + QLatin1String(campo) + QStringLiteral(" STARTING WITH :TEXTO");
        c.parametros.emplace_back(QStringLiteral(":TEXTO"), texto);
    };
    // Only the emptiness test trims. The bound value keeps the blanks as typed, so a leading blank
    // takes part in the match.
    if (!texto.trimmed().isEmpty()) {
        switch (ColunaCFe(f.coluna)) {
        case ColunaCFe::Serie:
            comeca("VM.SERIE");
            break;
        // The number searched is the one the SAT gave, not VM.NUMERO. It is compared as text, so
        // typing 12 finds 12, 120 and 1250.
        case ColunaCFe::Numero:
            comeca("CAST(VM.SAT_NUMERO_CFE AS VARCHAR(20))");
            break;
        case ColunaCFe::Chave:
            comeca("VM.CHAVE");
            break;
        case ColunaCFe::Protocolo:
            comeca("VM.PROTOCOLO");
            break;
        case ColunaCFe::Cpf:
            comeca("VM.CPF_NOTA");
            break;
        case ColunaCFe::Caixa:
            comeca("CX.DESCRICAO");
            break;
        case ColunaCFe::Usuario:
            comeca("US.LOGIN");
            break;
        case ColunaCFe::Vendedor:
            comeca("VE.NOME");
            break;
        // The total is the one column filtered by value instead of prefix: it lists sales of at
        // least the typed amount. A decimal comma becomes a point before parsing, so "12,50" is
        // bound as 12.50 and finds 12.50 and 30.00 but not 12.49. Text that does not parse raises
        // an error instead of being ignored.
        case ColunaCFe::Total: {
            QString n = texto.trimmed();
            n.replace(QLatin1Char(','), QLatin1Char('.'));
            const auto v = Currency::parse(n);
            if (!v)
                throw Erro(QStringLiteral("'%1' não é um valor válido!").arg(texto.trimmed()));
            c.sql += QStringLiteral(" AND VM.TOTAL >= CAST(:VALOR AS NUMERIC(18,4))");
            c.parametros.emplace_back(QStringLiteral(":VALOR"), v->toString());
            break;
        }
        // Columns without a case, such as the issue date, ignore the typed text and leave the list
        // unfiltered by it.
        default:
            break;
        }
    }
    c.sql += QStringLiteral(" AND VM.SITUACAO = :SITUACAO");
    c.parametros.emplace_back(QStringLiteral(":SITUACAO"), f.situacao);
    const QString d = f.descendente ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    QString ordem;
    // These numbers are the positions of the titles in tituloColunaCFe, so 2 is the issue date and
    // 9 the total. They must move together with that list. The clauses are fixed text, which keeps
    // anything typed out of ORDER BY.
    switch (f.coluna) {
    case 2:
        ordem = QStringLiteral("VM.DATA_EMISSAO") + d;
        break;
    case 3:
        ordem = QStringLiteral("VM.CHAVE") + d;
        break;
    case 4:
        ordem = QStringLiteral("VM.PROTOCOLO") + d;
        break;
    case 5:
        ordem = QStringLiteral("VM.CPF_NOTA") + d;
        break;
    case 6:
        ordem = QStringLiteral("CX.DESCRICAO") + d;
        break;
    // For user, seller and total the series stays ascending as the first key, and the chosen
    // direction applies only within each series.
    case 7:
        ordem = QStringLiteral("VM.SERIE ASC, US.LOGIN") + d;
        break;
    case 8:
        ordem = QStringLiteral("VM.SERIE ASC, VE.NOME") + d;
        break;
    case 9:
        ordem = QStringLiteral("VM.SERIE ASC, VM.TOTAL") + d;
        break;
    // Of the numbers 0 to 9 only 0 and 1, series and number, get this far, and they share one
    // order in which the direction applies to the number and the date. From 10 on, and for
    // negative values, no ORDER BY is added and the database decides the order.
    default:
        if (f.coluna >= 0 && f.coluna <= 9)
            ordem = QStringLiteral("VM.SERIE ASC, VM.SAT_NUMERO_CFE") + d +
                    QStringLiteral(", VM.DATA_EMISSAO") + d;
        break;
    }
    if (!ordem.isEmpty())
        c.sql += QStringLiteral(" ORDER BY ") + ordem;
    return c;
}

// Works out the paths only and creates nothing. With a start in month 202403 the XML files go to
// CFe/Remessa/<CNPJ digits>/202403/, the zip is 202403.zip beside that folder, and the report lies
// inside it. Only the start date names the month, which is why checarPeriodoPacote must have
// accepted the period first.
PastasPacoteCFe pastasPacoteCFe(const QString& pastaPrograma, const QString& cnpj, const QDate& inicio) {
    PastasPacoteCFe p;
    const QString mes = inicio.toString(QStringLiteral("yyyyMM"));
    p.cnpj = QDir(pastaPrograma).filePath(QStringLiteral("CFe/Remessa/") + digitos(cnpj)) + QLatin1Char('/');
    p.mes = p.cnpj + mes + QLatin1Char('/');
    p.zip = p.cnpj + mes + QStringLiteral(".zip");
    p.relatorio = p.mes + QStringLiteral("Lista SAT.pdf");
    return p;
}

// Returns the message instead of raising it, blank when the period will do. Both dates must fall
// in the same month of the same year, because a package has one folder and one zip per month.
QString checarPeriodoPacote(const QDate& inicio, const QDate& fim) {
    if (!inicio.isValid() || !fim.isValid() || inicio.year() != fim.year() || inicio.month() != fim.month())
        return QStringLiteral("Período inválido!");
    return QString();
}

// The filter is taken by value so that its company can be replaced by the session's: whatever
// company the caller filled in, only the signed-in one is listed.
QList<LinhaCFe> DocumentosCFe::listar(FiltroCFe filtro) {
    filtro.empresa = m_sessao.empresa;
    const ConsultaNFCe m = montarConsultaCFe(filtro);
    Consulta c(m_conexao, m.sql);
    c.bind(m.parametros).executar();
    QList<LinhaCFe> r;
    while (c.proximo()) {
        LinhaCFe l;
        l.codigo = c.valor(QStringLiteral("CODIGO")).toInt();
        l.serie = c.texto(QStringLiteral("SERIE"));
        l.numero = c.valor(QStringLiteral("NUMERO")).toInt();
        l.numeroCfe = c.valor(QStringLiteral("SAT_NUMERO_CFE")).toInt();
        // Date and time are stored in two columns and joined here. Without a valid date the result
        // is an invalid QDateTime, so a lone time never shows up as a moment; with a date but no
        // time, Qt takes midnight.
        const QDate d = c.valor(QStringLiteral("DATA_EMISSAO")).toDate();
        l.emissao =
            d.isValid() ? QDateTime(d, c.valor(QStringLiteral("HORA_EMISSAO")).toTime()) : QDateTime();
        l.chave = c.texto(QStringLiteral("CHAVE"));
        l.protocolo = c.texto(QStringLiteral("PROTOCOLO"));
        l.cpfNota = c.texto(QStringLiteral("CPF_NOTA"));
        l.caixa = c.texto(QStringLiteral("CAIXA"));
        l.login = c.texto(QStringLiteral("LOGIN"));
        l.vendedor = c.texto(QStringLiteral("VENDEDOR"));
        l.total = c.moeda(QStringLiteral("TOTAL"));
        l.fkVenda = c.valor(QStringLiteral("FK_VENDA")).toInt();
        l.serieSat = c.texto(QStringLiteral("SAT_NUMERO_SERIE"));
        l.cnf = c.texto(QStringLiteral("CNF"));
        l.cdv = c.valor(QStringLiteral("CDV")).toInt();
        l.sessao = c.valor(QStringLiteral("NUMERO_SESSAO")).toInt();
        l.cstat = c.valor(QStringLiteral("CSTAT")).toInt();
        l.xmotivo = c.texto(QStringLiteral("XMOTIVO"));
        l.situacao = c.texto(QStringLiteral("SITUACAO"));
        l.cliente = c.texto(QStringLiteral("RAZAO"));
        l.email = c.texto(QStringLiteral("EMAIL1"));
        r << l;
    }
    return r;
}

QList<ItemNFCeLista> DocumentosCFe::itens(int codigo) {
    return DocumentosNFCe(m_conexao).itens(codigo, m_sessao.empresa);
}

QStringList DocumentosCFe::emailsContador() {
    return ortaga::pessoas::Contadores(m_conexao).emails(m_sessao.empresa);
}

// Blank when the company has no row in VENDAS_PARAMETROS, the same result as a row with the field
// empty.
QString DocumentosCFe::tipoAplicativo() {
    Consulta c(m_conexao, QStringLiteral("SELECT TIPO_APLICATIVO FROM VENDAS_PARAMETROS WHERE EMPRESA = :E"));
    c.bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    return c.proximo() ? c.texto(QStringLiteral("TIPO_APLICATIVO")).trimmed() : QString();
}

// An empty name counts as not registered whatever the table holds. COUNT(*) always returns one
// row, so the answer comes from its value and not from a row being there.
bool DocumentosCFe::terminalCadastrado(const QString& nome) {
    Consulta c(m_conexao, QStringLiteral("SELECT COUNT(*) FROM VENDAS_TERMINAIS WHERE NOME = :N"));
    c.bind(QStringLiteral(":N"), nome).executar();
    return !nome.isEmpty() && c.proximo() && c.valor(0).toInt() > 0;
}

QString DocumentosCFe::cnpjEmpresa() {
    return textoEmpresa(m_conexao, m_sessao.empresa, "CNPJ");
}

// One CF-e as the package needs it, shared by the files and the report. The XML texts travel with
// it, so a month's list holds all its documents in memory.
struct DocumentosCFe::Documento {
    int numero = 0, numeroCfe = 0;
    QDate emissao;
    QString chave, situacao, serie, xml, xmlCancelamento;
    Currency tribFed, tribEst, tribMun, total;
};

// Takes transmitted and cancelled records only; those merely recorded stay out of the package.
// Gerar and Relatorio both read through here, which keeps the files and the printed list to the
// same selection. The order puts 'C' before 'T', then follows the number.
QList<DocumentosCFe::Documento> DocumentosCFe::documentosPacote(const QDate& inicio, const QDate& fim) {
    Consulta c(
        m_conexao,
        QStringLiteral(
            "SELECT NUMERO, SAT_NUMERO_CFE, DATA_EMISSAO, CHAVE, TRIB_FED, TRIB_IMP, TRIB_EST, TRIB_MUN, "
            "SITUACAO, SERIE, XML, XML_CANCELAMENTO, TOTAL FROM NFCE_MASTER WHERE FKEMPRESA = "
            ":E AND SITUACAO IN ('T', 'C') AND DATA_EMISSAO BETWEEN :I AND :F ORDER BY "
            "SITUACAO, NUMERO"));
    c.bind(QStringLiteral(":E"), m_sessao.empresa)
        .bind(QStringLiteral(":I"), inicio)
        .bind(QStringLiteral(":F"), fim)
        .executar();
    QList<Documento> r;
    while (c.proximo()) {
        Documento d;
        d.numero = c.valor(QStringLiteral("NUMERO")).toInt();
        d.numeroCfe = c.valor(QStringLiteral("SAT_NUMERO_CFE")).toInt();
        d.emissao = c.valor(QStringLiteral("DATA_EMISSAO")).toDate();
        d.chave = c.texto(QStringLiteral("CHAVE")).trimmed();
        d.situacao = c.texto(QStringLiteral("SITUACAO"));
        d.serie = c.texto(QStringLiteral("SERIE"));
        d.xml = c.texto(QStringLiteral("XML"));
        d.xmlCancelamento = c.texto(QStringLiteral("XML_CANCELAMENTO"));
        // The federal burden is the national or the imported one, by each item's origin.
        d.tribFed = c.moeda(QStringLiteral("TRIB_FED")) + c.moeda(QStringLiteral("TRIB_IMP"));
        d.tribEst = c.moeda(QStringLiteral("TRIB_EST"));
        d.tribMun = c.moeda(QStringLiteral("TRIB_MUN"));
        d.total = c.moeda(QStringLiteral("TOTAL"));
        r << d;
    }
    return r;
}

// Returns null when the period has no documents, and callers must test for that before exporting.
// The report is filled from memory datasets, whose ownership is shared, so it does not depend on
// an open query.
std::unique_ptr<report::Report> DocumentosCFe::Relatorio(const QDate& inicio, const QDate& fim) {
    const QList<Documento> docs = documentosPacote(inicio, fim);
    if (docs.isEmpty())
        return nullptr;
    auto dados = std::make_shared<report::MemoryDataset>(
        QStringList{QStringLiteral("NUMERO"), QStringLiteral("SAT_NUMERO_CFE"),
                    QStringLiteral("DATA_EMISSAO"), QStringLiteral("CHAVE"), QStringLiteral("TRIB_FED"),
                    QStringLiteral("TRIB_EST"), QStringLiteral("TRIB_MUN"), QStringLiteral("SITUACAO"),
                    QStringLiteral("SERIE"), QStringLiteral("TOTAL"), QStringLiteral("VIRTUAL_SITUACAO")});
    // The values go in by position and must keep the order of the column list above.
    // VIRTUAL_SITUACAO is no database column: it is the situation letter spelled out for the
    // reader.
    for (const Documento& d : docs)
        dados->addRow({d.numero, d.numeroCfe, d.emissao, d.chave, QVariant::fromValue(d.tribFed),
                       QVariant::fromValue(d.tribEst), QVariant::fromValue(d.tribMun), d.situacao, d.serie,
                       QVariant::fromValue(d.total), textoSituacaoCFe(d.situacao)});
    auto empresa = std::make_shared<report::MemoryDataset>(
        QStringList{QStringLiteral("CODIGO"), QStringLiteral("RAZAO"), QStringLiteral("FANTASIA"),
                    QStringLiteral("CNPJ")});
    empresa->addRow({m_sessao.empresa, textoEmpresa(m_conexao, m_sessao.empresa, "RAZAO"),
                     textoEmpresa(m_conexao, m_sessao.empresa, "FANTASIA"), cnpjEmpresa()});
    auto r = std::make_unique<report::Report>();
    // The dataset and variable names set below are the link to the report's template, so renaming
    // one here alone would break that link.
    r->load(QStringLiteral("RelSat.fr3"));
    r->setDataset(QStringLiteral("frxDBDataset1"), dados);
    r->setDataset(QStringLiteral("frxDBEmpresa"), empresa);
    r->setVariable(QStringLiteral("PERIODO"), inicio.toString(QStringLiteral("dd/MM/yyyy")) +
                                                  QStringLiteral(" a ") +
                                                  fim.toString(QStringLiteral("dd/MM/yyyy")));
    return r;
}

// Checks the period, creates the folder, writes one XML per document, exports the report and
// finally builds the zip. The first faulty document stops it with an error before report and zip
// are touched; the XML files written up to then stay on disk, and a new run overwrites them.
// progresso receives the documents done and their total, such as (3, 40).
PastasPacoteCFe DocumentosCFe::Gerar(const QDate& inicio, const QDate& fim, const QString& pastaPrograma,
                                     const std::function<void(int, int)>& progresso) {
    if (const QString m = checarPeriodoPacote(inicio, fim); !m.isEmpty())
        throw Erro(m);
    const PastasPacoteCFe p = pastasPacoteCFe(pastaPrograma, cnpjEmpresa(), inicio);
    if (!QDir().mkpath(p.mes))
        throw Erro(QStringLiteral("Não foi possível criar a pasta %1").arg(p.mes));
    const QList<Documento> docs = documentosPacote(inicio, fim);
    QStringList arquivos;
    int feitos = 0;
    for (const Documento& d : docs) {
        if (d.xml.trimmed().isEmpty())
            throw Erro(QStringLiteral("Erro XML não encontrado.") + QString::number(d.numero));
        // The key names the file: anything but 44 digits could name another folder.
        if (!chaveValida(d.chave))
            throw Erro(
                QStringLiteral("Chave de acesso inválida no CFe %1: \"%2\"").arg(d.numero).arg(d.chave));
        // A cancelled CF-e goes in with its cancellation XML in place of the sale's. If that text
        // is blank the sale XML is used, so the document is not missing from the package.
        const QString conteudo =
            EstadoNFCe::daLetra(d.situacao) == EstadoNFCe::Cancelado && !d.xmlCancelamento.trimmed().isEmpty()
                ? d.xmlCancelamento
                : d.xml;
        const QString arquivo = p.mes + d.chave + QStringLiteral(".xml");
        QFile f(arquivo);
        const QByteArray bytes = conteudo.toUtf8();
        // Comparing the count with the size catches a partial write, and flush brings out an error
        // still held in the buffer, such as a full disk. Without both, a cut-off XML could end up
        // in the zip.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() ||
            !f.flush())
            throw Erro(
                QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo, f.errorString()));
        f.close();
        // Two records with the same key write the same file, the later one winning, and the zip
        // must list it once. Progress still counts both.
        if (!arquivos.contains(arquivo))
            arquivos << arquivo;
        if (progresso)
            progresso(++feitos, int(docs.size()));
    }
    // With no documents a report left by an earlier run is deleted; otherwise EnviarEmail would
    // find it on disk and attach an outdated list.
    if (auto r = Relatorio(inicio, fim))
        r->exportPdf(p.relatorio);
    else
        QFile::remove(p.relatorio);
    // Exactly this period's files: an earlier package of the month may have left others in the folder.
    QFile::remove(p.zip);
    orcamentos::compactanfce(p.cnpj, inicio.toString(QStringLiteral("yyyyMM")), arquivos);
    // The report path is filled in even when no report was written. EnviarEmail allows for that by
    // testing whether the file exists.
    return p;
}

// The month is written month first here, 032024, whereas the package's folder and zip use 202403.
QString DocumentosCFe::assuntoEmail(const QDate& mes) {
    return QStringLiteral("Arquivos XML SAT CNPJ ") + cnpjEmpresa() + QStringLiteral(" mês ") +
           mes.toString(QStringLiteral("MMyyyy"));
}

// Checks the address and the zip before reading the mail account, so simple mistakes surface
// without any connection. The zip is required and the report optional. Failures reach the caller
// as exceptions.
void DocumentosCFe::EnviarEmail(const QString& contador, const QString& zip, const QString& relatorio,
                                const QDate& mes, const QString& arquivoCA,
                                const std::function<void(int)>& progresso) {
    if (contador.trimmed().isEmpty())
        throw Erro(QStringLiteral("Informe o e-mail do contador!"));
    if (!QFileInfo::exists(zip))
        throw Erro(QStringLiteral("Arquivo não existe!"));
    if (progresso)
        progresso(1);
    TEmail conta;
    TEmail::GetEmail(conta, m_conexao, m_sessao.empresa);
    const ContaEmail smtp = conta.contaSmtp(arquivoCA);

    const QString mesAno = mes.toString(QStringLiteral("MMyyyy"));
    MensagemEmail m;
    m.nomeRemetente = textoEmpresa(m_conexao, m_sessao.empresa, "FANTASIA");
    m.para = contador.trimmed().toLower();
    m.assunto = assuntoEmail(mes);
    m.texto =
        QStringLiteral("Prezado(a),\r\n\r\nSegue em anexo os arquivos XML dos cupons fiscais (CF-e) emitidos "
                       "no mês de ") +
        mesAno + QStringLiteral(" pelo PDV Pelquo Quibo\r\n");
    // The text is escaped before the line breaks become tags. In the other order the <br> tags
    // would be escaped too and show as text in the message.
    m.html = m.texto.toHtmlEscaped().replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    m.confirmacaoLeitura = true;
    // Reads the whole file into the message, under its bare name so that the local folder is not
    // sent along. An unreadable file raises an error, and nothing is sent without it.
    auto anexar = [&](const QString& arquivo) {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            throw Erro(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(arquivo, f.errorString()));
        m.anexos << AnexoEmail{QFileInfo(arquivo).fileName(), f.readAll()};
    };
    anexar(zip);
    if (QFileInfo::exists(relatorio))
        anexar(relatorio);
    // Passes the sending steps on to the same callback that received 1 before the account was
    // read, so the caller sees a single series of numbers.
    enviarEmail(smtp, m, [&](PassoEmail passo) {
        if (progresso)
            progresso(int(passo));
    });
}

// ---- Device operations ----

OperacoesCFe::OperacoesCFe(Conexao& conexao, TDMSat& dm, const Sessao& sessao)
    : m_conexao(conexao), m_dm(dm), m_sessao(sessao) {}

// Closes the device library, applies the stored settings and opens it again, so a change of
// library path or terminal settings takes effect without restarting the program. ConfiguraSAT
// raises when the company has no fiscal settings; the component then stays closed, as Inicializar
// is not reached.
void OperacoesCFe::reiniciar() {
    fiscal::sat::TOrtaSAT& sat = m_dm.OrtaSAT1();
    sat.DesInicializar();
    m_dm.ConfiguraSAT();
    sat.Inicializar();
}

// Refuses everything the database can rule out first, then asks the device, then records the
// result. The device's cancellation cannot be undone from here, so any new check that may refuse
// belongs before CancelarUltimaVenda.
void OperacoesCFe::Cancelar(int codigo) {
    Consulta c(m_conexao, QStringLiteral("SELECT SITUACAO, XML, NUMERO, FK_VENDA FROM NFCE_MASTER WHERE "
                                         "CODIGO = :C AND FKEMPRESA = :E"));
    c.bind(QStringLiteral(":C"), codigo).bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    if (!c.proximo())
        throw Erro(QStringLiteral("Nenhum registro encontrado!"));
    const QString situacao = c.texto(QStringLiteral("SITUACAO"));
    const QString xml = c.texto(QStringLiteral("XML"));
    const QString numero = c.texto(QStringLiteral("NUMERO"));
    const int venda = c.valor(QStringLiteral("FK_VENDA")).toInt();
    // Only a transmitted CF-e can be cancelled. This also stops a second cancellation of the same
    // record, whose letter has changed by then.
    if (EstadoNFCe::daLetra(situacao) != EstadoNFCe::Transmitido)
        throw Erro(QStringLiteral("Não é possível realizar o cancelamento do CFe não enviado para o SAT"));
    RecibosNFCe recibos(m_conexao);
    pos::Vendas vendas(m_conexao, &recibos);
    // Money already received on the sale's titles would stop its reversal after the device cancelled:
    // refused before anything is sent.
    if (venda > 0 && vendas.temRecebimento(venda))
        throw Erro(pos::Vendas::mensagem(pos::RecusaCancelamento::ParcelaRecebida));

    fiscal::sat::TOrtaSAT& sat = m_dm.OrtaSAT1();
    // A failed restart is logged and does not end the method by itself. The status query below
    // still stops the cancellation unless it returns 8000.
    try {
        reiniciar();
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("Erro -138: ") + e.mensagem());
    }
    if (!sat.Inicializado() && avisar)
        avisar(QStringLiteral("Equipamento SAT não inicializado!\rEntre em contato com o suporte técnico"));
    sat.ConsultarSAT();
    if (sat.Resposta().codigoDeRetorno != 8000) {
        const QString resposta = sat.Resposta().RetornoStr();
        GravaLog(QStringLiteral("Erro -102: ") + resposta);
        throw Erro(resposta);
    }
    if (xml.trimmed().isEmpty()) {
        GravaLog(QStringLiteral("Erro -103: Xml CFe nº ") + numero + QStringLiteral(" não encontrado"));
        throw Erro(QStringLiteral("Xml CFe nº ") + numero + QStringLiteral(" não encontrado"));
    }
    // The component is emptied and loaded with the stored XML, so that the document it holds is
    // the chosen one. Its ID is also what the returned key is compared with further down.
    sat.CFe().Clear();
    sat.CFe().SetXMLString(xml.toUtf8());
    sat.CancelarUltimaVenda();
    const auto& resp = sat.Resposta();
    if (resp.codigoDeRetorno != 7000) {
        GravaLog(QStringLiteral("Erro -71: %1 - %2").arg(resp.codigoDeErro).arg(resp.mensagemRetorno));
        throw Erro(QStringLiteral("%1 - %2").arg(resp.codigoDeErro).arg(resp.mensagemRetorno));
    }
    // A cancellation of another CF-e (the device's last sale is not this one) leaves this one as it is.
    const QString cancelada = digitos(sat.CFeCanc().infCFe.chCanc);
    // Both keys are reduced to digits, so the letters in front of the key in the document's ID do
    // not count as a difference.
    if (cancelada != digitos(sat.CFe().infCFe.ID)) {
        const QString m = QStringLiteral("O SAT devolveu o cancelamento de outro CFe (chave %1): o CFe nº %2 "
                                         "não foi cancelado.")
                              .arg(cancelada, numero);
        GravaLog(QStringLiteral("Erro -73: ") + m);
        throw Erro(m);
    }
    // Taken before the database work, because this text is the only source for XML_CANCELAMENTO,
    // which Imprimir and Gerar read later.
    const QString xmlCancelamento = QString::fromUtf8(sat.CFeCanc().AsXMLString());
    // A company without a row, or with anything other than "S" in the column, counts as not using
    // fiscal stock and passes "N" on.
    const bool fiscal =
        textoEmpresa(m_conexao, m_sessao.empresa, "EXIBE_ESTOQUE_FISCAL") == QLatin1String("S");
    {
        // The device holds it cancelled: the record, the sale and the stock follow together, before any
        // print.
        Transacao tr(m_conexao);
        mudarEstadoNFCe(m_conexao, codigo, EstadoNFCe::Cancelado,
                        {QStringLiteral("FLAG = 'N', XML_CANCELAMENTO = :X"),
                         {},
                         {{QStringLiteral(":X"), xmlCancelamento}}});
        // A CF-e without a sale skips this part. The sale's situation is read again here, and one
        // already cancelled is left alone, so its reversal does not run twice.
        if (venda > 0) {
            const auto v = pos::FechaVenda(m_conexao, m_sessao).lerVenda(venda);
            if (v && pos::SituacaoVenda::daLetra(v->situacao) != pos::SituacaoVenda::Valor::Cancelada)
                vendas.CancelaVenda(venda, m_sessao);
        }
        EstoqueNFCe(m_conexao, m_sessao)
            .AtualizaEstoqueFiscal(codigo, QStringLiteral("E"),
                                   fiscal ? QStringLiteral("S") : QStringLiteral("N"));
        // Reached only when record, sale and stock have all gone through. An exception in any of
        // them leaves the block before the commit.
        tr.commit();
    }
    // From here on the cancellation stands in both the device and the database. A printing failure
    // is therefore logged and reported through erro but not raised, as the caller would take an
    // exception for a cancellation that did not happen.
    try {
        sat.ImprimirExtratoCancelamento();
    } catch (const std::exception& e) {
        GravaLog(QStringLiteral("Erro -72: ") + mensagemDe(e));
        if (erro)
            erro(QStringLiteral("O CFe foi cancelado, mas o extrato do cancelamento não foi impresso:\r\n") +
                 mensagemDe(e) + kSuporte);
    }
}

// Prints or previews from the stored XML, without asking the device for its status. The XML checks
// come before the component is touched, so a refused document leaves its contents unchanged.
void OperacoesCFe::Imprimir(int codigo, bool visualizar) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT SITUACAO, XML, XML_CANCELAMENTO, NUMERO FROM NFCE_MASTER WHERE "
                              "CODIGO = :C AND FKEMPRESA = :E"));
    c.bind(QStringLiteral(":C"), codigo).bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    if (!c.proximo())
        throw Erro(QStringLiteral("Nenhum registro encontrado!"));
    const QString situacao = c.texto(QStringLiteral("SITUACAO"));
    const QString xml = c.texto(QStringLiteral("XML"));
    const QString canc = c.texto(QStringLiteral("XML_CANCELAMENTO"));
    const QString numero = c.texto(QStringLiteral("NUMERO"));
    if (xml.trimmed().isEmpty())
        throw Erro(QStringLiteral("Erro XML não encontrado CFe.") + numero);
    // A cancelled CF-e needs both texts: the sale XML checked above and the cancellation XML,
    // since the cancellation receipt is produced with both loaded.
    if (EstadoNFCe::daLetra(situacao) == EstadoNFCe::Cancelado && canc.trimmed().isEmpty())
        throw Erro(QStringLiteral("Erro XML cancelado não encontrado.") + numero);
    // A preview exists for transmitted and cancelled documents only, and for others the call
    // returns silently. Printing has no such limit.
    if (visualizar && EstadoNFCe::daLetra(situacao) != EstadoNFCe::Transmitido &&
        EstadoNFCe::daLetra(situacao) != EstadoNFCe::Cancelado)
        return;
    fiscal::sat::TOrtaSAT& sat = m_dm.OrtaSAT1();
    // A failed restart is only logged, and the receipt is still attempted from the stored XML.
    try {
        reiniciar();
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("Erro -138: ") + e.mensagem());
    }
    sat.CFe().Clear();
    // Must come after reiniciar, because ConfiguraSAT sets the receipt up from the terminal's
    // settings and would replace the preview choice.
    if (visualizar)
        m_dm.VisualizarCFe();
    sat.CFe().SetXMLString(xml.toUtf8());
    // The sale is already loaded at this point. The cancellation is emptied first so that nothing
    // from an earlier document remains in it.
    if (EstadoNFCe::daLetra(situacao) == EstadoNFCe::Cancelado) {
        sat.CFeCanc().Clear();
        sat.CFeCanc().SetXMLString(canc.toUtf8());
        sat.ImprimirExtratoCancelamento();
    } else {
        sat.ImprimirExtrato();
    }
}

} // namespace ortaga::pos_fiscal
