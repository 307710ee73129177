/*
 * Builds the accountant's monthly NF-e package and mails it. The period is checked by recusa,
 * gerarXmls writes the files and returns their folder, compactar zips a folder to the path that
 * caminhos gives, and enviar attaches that zip and the list's PDF. The queries share the session's
 * company, and the notes are rendered through the components of the data module, whose settings
 * stay changed afterwards. enfileirarWhatsApp stands apart: it queues a message for one note and
 * needs no package.
 */
#include "PacoteNFe.h"
#include "DocumentosProducao.h"
#include "Programa.h"

#include "EmailEmpresa.h"
#include "Erro.h"
#include "GravaLog.h"
#include "ItemNFe.h"
#include "MensagemZap.h"
#include "NFeDocsInterno.h"
#include "OrtaNFe.h"
#include "OrtaNFeDANFeRL.h"
#include "OrtaNFeNotasFiscais.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

namespace ortaga::nfe {

namespace {

// Owns an open libzip handle. If an exception leaves compactar before the archive is closed,
// zip_discard drops the handle without writing the pending changes.
struct Zip {
    zip_t* z = nullptr;
    ~Zip() {
        if (z)
            zip_discard(z);
    }
};

} // namespace

// The connection and the data module are held by reference and must outlive this object; the
// session is copied, so a later change of company does not reach it.
PacoteNFe::PacoteNFe(Conexao& conexao, const Sessao& sessao, pos_fiscal::TdmNFe& dm)
    : m_conexao(conexao), m_sessao(sessao), m_dm(dm) {}

QString PacoteNFe::recusa(const QDate& inicio, const QDate& fim) {
    // Validity is tested first, because year() and month() of an invalid date are 0 and two
    // invalid dates would compare as equal. 31 January to 1 February is refused although it spans
    // two days.
    if (!inicio.isValid() || !fim.isValid() || inicio.year() != fim.year() || inicio.month() != fim.month())
        return QStringLiteral("Período innválido!");
    // Counts the notes whose status is not final; one is enough to block the whole month. The
    // production condition keeps test documents from blocking it.
    Consulta c(
        m_conexao,
        QStringLiteral("SELECT COUNT(*) FROM NFE_MASTER WHERE FKEMPRESA = :E AND SITUACAO IN "
                       "('1', '4', '7') AND " ORTAGA_SQL_EM_PRODUCAO("") " AND DATA_EMISSAO BETWEEN :I AND "
                                                                         ":F"));
    c.bind(QStringLiteral(":E"), m_sessao.empresa)
        .bind(QStringLiteral(":I"), inicio)
        .bind(QStringLiteral(":F"), fim)
        .executar();
    if (c.proximo() && c.valor(0).toInt() > 0)
        return QStringLiteral(
            "Existem NFe em aberto, contingência ou duplicidade.\r\nNão é possível continuar!");
    return {};
}

// For a period starting on 1 March 2024 the zip is "202403.zip" in the CNPJ folder and the list is
// "Lista NF-e Ref.202403.pdf" in its subfolder "202403/". The closing slash of pastaRelatorio is
// required, as the file name is appended to it directly.
CaminhosPacote PacoteNFe::caminhos(const QDate& inicio) {
    const QString base = m_dm.OrtaNFe().Configuracoes().Arquivos().PathNFe;
    const QString cnpj = digitos(lerEmpresaDocs(m_conexao, m_sessao.empresa).cnpj);
    const QString mes = inicio.toString(QStringLiteral("yyyyMM"));
    CaminhosPacote c;
    c.zip = QDir(base).filePath(cnpj + QLatin1Char('/') + mes + QStringLiteral(".zip"));
    c.pastaRelatorio = QDir(base).filePath(cnpj + QLatin1Char('/') + mes) + QLatin1Char('/');
    c.relatorio = c.pastaRelatorio + QStringLiteral("Lista NF-e Ref.") + mes + QStringLiteral(".pdf");
    return c;
}

QList<LinhaRelatorioNFe> PacoteNFe::relatorio(const QDate& inicio, const QDate& fim) {
    Consulta c(
        m_conexao,
        // Production documents only: a test document issued in homologation is nothing to the accountant.
        QStringLiteral("SELECT NUMERO, DATA_EMISSAO, CHAVE, SITUACAO, PROTOCOLO, TOTAL FROM NFE_MASTER WHERE "
                       "FKEMPRESA = :E AND SITUACAO IN ('2', '3', '5', '6') AND " ORTAGA_SQL_EM_PRODUCAO(
                           "") " AND "
                               "DATA_EMISSAO BETWEEN :I AND :F ORDER BY SITUACAO, DATA_EMISSAO, NUMERO"));
    c.bind(QStringLiteral(":E"), m_sessao.empresa)
        .bind(QStringLiteral(":I"), inicio)
        .bind(QStringLiteral(":F"), fim)
        .executar();
    QList<LinhaRelatorioNFe> l;
    while (c.proximo())
        l.append({int(c.inteiro(QStringLiteral("NUMERO"))), c.valor(QStringLiteral("DATA_EMISSAO")).toDate(),
                  c.texto(QStringLiteral("CHAVE")), c.texto(QStringLiteral("SITUACAO")),
                  c.texto(QStringLiteral("PROTOCOLO")), c.moeda(QStringLiteral("TOTAL"))});
    return l;
}

QString PacoteNFe::gerarXmls(const QDate& inicio, const QDate& fim,
                             const std::function<void(int, int)>& progresso) {
    struct Nota {
        QString situacao, xml;
        Currency federal, estadual, municipal;
    };
    // The rows are copied first and the query ends with its block, before the slow printing
    // starts. The complete list also gives `progresso` its total.
    QList<Nota> notas;
    {
        Consulta c(
            m_conexao,
            QStringLiteral("SELECT SITUACAO, XML, XML_CANCELAMENTO, TRIB_FED, TRIB_IMP, TRIB_EST, "
                           "TRIB_MUN FROM NFE_MASTER WHERE FKEMPRESA = :E AND SITUACAO IN ('2', "
                           "'3') AND " ORTAGA_SQL_EM_PRODUCAO("") " AND DATA_EMISSAO BETWEEN :I AND :F "
                                                                  "ORDER BY NUMERO"));
        c.bind(QStringLiteral(":E"), m_sessao.empresa)
            .bind(QStringLiteral(":I"), inicio)
            .bind(QStringLiteral(":F"), fim)
            .executar();
        while (c.proximo()) {
            const QString s = c.texto(QStringLiteral("SITUACAO"));
            // A cancelled note without a stored cancellation XML falls back to its ordinary XML,
            // so it still gets its files.
            const QString xml = s == situacao::Cancelada && !c.nulo(QStringLiteral("XML_CANCELAMENTO"))
                                    ? c.texto(QStringLiteral("XML_CANCELAMENTO"))
                                    : c.texto(QStringLiteral("XML"));
            // The DANFE takes one federal figure, so TRIB_FED and TRIB_IMP are added: 10.00 and
            // 2.50 give 12.50.
            notas.append({s, xml, c.moeda(QStringLiteral("TRIB_FED")) + c.moeda(QStringLiteral("TRIB_IMP")),
                          c.moeda(QStringLiteral("TRIB_EST")), c.moeda(QStringLiteral("TRIB_MUN"))});
        }
    }
    fiscal::nfe::TOrtaNFe& nfe = m_dm.OrtaNFe();
    fiscal::danfe::TOrtaNFeDANFeRL& danfe = m_dm.DANFeA4NFe();
    {
        // The month's DANFE go to the DANFE folder of the settings.
        Consulta c(m_conexao, QStringLiteral("SELECT PATHPDF FROM VENDAS_PARAMETROS WHERE EMPRESA = :E"));
        c.bind(QStringLiteral(":E"), m_sessao.empresa).executar();
        // A blank PATHPDF leaves the folder already set in the DANFE component in force.
        if (c.proximo() && !c.texto(QStringLiteral("PATHPDF")).trimmed().isEmpty())
            danfe.SetPathPDF(caminhoNoPrograma(c.texto(QStringLiteral("PATHPDF")), pastaPrograma()));
    }
    QString pasta;
    int feitas = 0;
    for (const Nota& n : notas) {
        // Emptied on each pass so that element 0 below is the note just loaded and not an earlier
        // one.
        nfe.NotasFiscais().Clear();
        // An unreadable XML stops the whole run; the files of the notes before it stay on disk.
        if (!nfe.NotasFiscais().LoadFromString(n.xml) || nfe.NotasFiscais().Count() == 0)
            throw Erro(QStringLiteral("Erro XML não encontrado"));
        fiscal::nfe::NotaFiscal& nota = nfe.NotasFiscais()[0];
        // The DANFE component is reused for all notes, so the cancelled mark and the three tax
        // figures must be set anew before each print, or the previous note's values would appear.
        danfe.NFeCancelada = n.situacao == situacao::Cancelada;
        danfe.vTribFed = n.federal;
        danfe.vTribEst = n.estadual;
        danfe.vTribMun = n.municipal;
        danfe.ImprimirDANFEPDF(&nota.NFe());
        nota.GravarXML();
        pasta = QFileInfo(nota.NomeArq()).absolutePath();
        // For three notes the callback hears (1, 3), (2, 3) and (3, 3), each after the note's PDF
        // and XML calls have returned.
        if (progresso)
            progresso(++feitas, int(notas.size()));
    }
    return pasta;
}

// Reads all files into memory, builds the archive under a temporary name and then puts it in place
// of the old one. A file that can't be read raises before the old archive is touched.
int PacoteNFe::compactar(const QString& pasta, const QString& arquivo) {
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    const QString temporario = arquivo + QStringLiteral(".tmp");
    QFile::remove(temporario);
    // Must stay alive and unchanged until zip_close: libzip keeps pointers to these buffers and
    // reads them when it closes the archive.
    QList<QPair<QByteArray, QByteArray>> entradas;
    for (const QFileInfo& f : QDir(pasta).entryInfoList({QStringLiteral("*xml")}, QDir::Files, QDir::Name)) {
        QFile x(f.absoluteFilePath());
        if (!x.open(QIODevice::ReadOnly))
            throw Erro(QStringLiteral("Não foi possível ler %1").arg(f.fileName()));
        entradas.append({f.fileName().toUtf8(), x.readAll()});
    }
    int erro = 0;
    Zip zip;
    zip.z = zip_open(QFile::encodeName(temporario).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    if (!zip.z)
        throw Erro(QStringLiteral("Não foi possível criar o arquivo %1").arg(arquivo));
    for (const auto& [nome, conteudo] : entradas) {
        // The last argument 0 leaves the buffer's memory to `entradas`; libzip must not free it.
        zip_source_t* fonte =
            zip_source_buffer(zip.z, conteudo.constData(), zip_uint64_t(conteudo.size()), 0);
        const zip_int64_t i = fonte ? zip_file_add(zip.z, nome.constData(), fonte, ZIP_FL_ENC_UTF_8) : -1;
        if (i < 0) {
            // zip_file_add takes over the source when it succeeds; after a failure it still
            // belongs to this code and has to be freed here.
            if (fonte)
                zip_source_free(fonte);
            throw Erro(QStringLiteral("Não foi possível gravar %1").arg(QString::fromUtf8(nome)));
        }
        zip_set_file_compression(zip.z, zip_uint64_t(i), ZIP_CM_DEFLATE, 0);
    }
    // The data is compressed and written here, so errors such as a full disk show up at this
    // point. On failure the handle stays valid and is dropped by Zip's destructor.
    if (zip_close(zip.z) != 0) {
        QFile::remove(temporario);
        throw Erro(QStringLiteral("Não foi possível gravar o arquivo %1").arg(arquivo));
    }
    // A successful zip_close has already freed the handle; without this the destructor would
    // discard it a second time.
    zip.z = nullptr;
    // QFile::rename does not overwrite an existing file, so the old archive has to go first.
    QFile::remove(arquivo);
    if (!QFile::rename(temporario, arquivo)) {
        QFile::remove(temporario);
        throw Erro(QStringLiteral("Não foi possível gravar o arquivo %1").arg(arquivo));
    }
    return int(entradas.size());
}

ContaEmail PacoteNFe::conta() {
    TEmail e;
    TEmail::GetEmail(e, m_conexao, m_sessao.empresa);
    ContaEmail c = e.contaSmtp();
    // The account's password never travels in clear: implicit TLS, or else STARTTLS, never a plain session.
    c.seguranca = e.SSL ? QStringLiteral("SSL") : QStringLiteral("STARTTLS");
    return c;
}

// Recipient and zip are checked before the mail is built, so either error is raised without
// contacting the server.
void PacoteNFe::enviar(const ContaEmail& conta, const QString& para, const CaminhosPacote& c,
                       const QDate& inicio, const QString& programa) {
    if (para.trimmed().isEmpty())
        throw Erro(QStringLiteral("E-mail do contador não cadastrado!"));
    QFile zip(c.zip);
    if (!zip.open(QIODevice::ReadOnly))
        throw Erro(QStringLiteral("Arquivo não existe!"));
    // Works on a copy and repeats the rule of conta(), since the caller may pass an account from
    // elsewhere: whatever is not "SSL" becomes STARTTLS.
    ContaEmail segura = conta;
    if (segura.seguranca != QLatin1String("SSL"))
        segura.seguranca = QStringLiteral("STARTTLS");
    // The mail shows the month as "032024", while the file names use "202403".
    const QString mes = inicio.toString(QStringLiteral("MMyyyy"));
    const EmpresaDocs empresa = lerEmpresaDocs(m_conexao, m_sessao.empresa);
    const QString cnpj = empresa.cnpj;
    MensagemEmail m;
    m.nomeRemetente = empresa.fantasia;
    m.para = para.trimmed().toLower();
    m.assunto = QStringLiteral("Arquivos XML NFe CNPJ ") + cnpj + QStringLiteral(" mês ") + mes;
    const QStringList linhas = {
        QStringLiteral("Prezado(a),"),
        QString(),
        QStringLiteral("Segue em anexo os arquivos XML das notas fiscais (NF-e) emitidas no mês de ") + mes +
            QStringLiteral(" pelo ") + programa,
        QString(),
        QString(),
        QStringLiteral("Att,"),
        empresa.razao + QStringLiteral(" - CNPJ ") + cnpj};
    m.texto = linhas.join(QStringLiteral("\r\n"));
    // Escaping comes before the line breaks are replaced; the other way round the <br> tags would
    // be escaped too and appear as text.
    m.html = m.texto.toHtmlEscaped().replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    m.anexos << AnexoEmail{QFileInfo(c.zip).fileName(), zip.readAll()};
    // The list is optional: if the PDF can't be opened, the mail goes out with the zip alone.
    QFile pdf(c.relatorio);
    if (pdf.open(QIODevice::ReadOnly))
        m.anexos << AnexoEmail{QFileInfo(c.relatorio).fileName(), pdf.readAll()};
    enviarEmail(segura, m);
}

void enfileirarWhatsApp(Conexao& conexao, const QString& numero, int nfe, const QString& pdf,
                        const QString& empresa, const QString& cliente, const QDateTime& agora) {
    // Length and digits are checked separately: "(11)9999-99" has 11 characters but fails the
    // digit test, and a number with a country code fails on length.
    if (numero.size() != 11)
        throw Erro(QStringLiteral("Número do telefone inválido!"));
    for (QChar ch : numero)
        if (!ch.isDigit())
            throw Erro(QStringLiteral("Número do telefone inválido!"));
    // `nfe` is the note's CODIGO, whereas the message shows its NUMERO, hence this lookup.
    Consulta c(conexao, QStringLiteral("SELECT NUMERO FROM NFE_MASTER WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), nfe).executar();
    const QString numeroNFe = c.proximo() ? c.texto(QStringLiteral("NUMERO")) : QString();
    MensagemZap m;
    m.anexo = pdf;
    m.fone = numero;
    m.mensagem = QStringLiteral("Conforme solicitado, segue o DANFE da NF-e nº ") + numeroNFe;
    m.nome = cliente;
    m.empresa = empresa;
    m.origem = QStringLiteral("NFE");
    InsereMensagemZap(conexao, m, agora);
}

} // namespace ortaga::nfe
