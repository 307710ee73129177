/*
 * Loads, generates, signs, checks, saves, mails and prints CT-e documents, singly or as a list.
 * Loading cuts a text or a byte array into one piece per document, and each piece becomes a
 * Conhecimento that keeps its XML as UTF-8 bytes. An item loaded without regenerating drops its
 * parsed model and reads it again from that XML when a method needs it. XML and signed flag are
 * stored together by guardar, through which reading, generating and signing all pass. The
 * component supplies settings, signing, schema names, mail and the printer.
 */
#include "OrtaCTeConhecimentos.h"

#include "Decimal.h"
#include "Guarda.h"
#include "OrtaCTeWebServices.h"
#include "OrtaDFeUtil.h"
#include "OrtaUtil.h"
#include "xml/OrtaXmlDom.h"
#include "xml/dfeConversao.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <type_traits>

namespace ortaga::fiscal::cte {

namespace {

const QLatin1String kCRLF("\r\n");
const QLatin1String kDeclaracao("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// A file bigger than this is no list of CT-e the program wrote.
constexpr qint64 kTamanhoMaximoArquivo = 64 * 1024 * 1024;

// The trailing slash stays: "/a/b.xml" gives "/a/" here and "b.xml" in parteDoNome. Without a
// slash the folder is empty and the name is the whole text, since lastIndexOf gives -1 and the cut
// then starts at 0.
QString parteDaPasta(const QString& caminho) {
    const qsizetype barra = caminho.lastIndexOf(QLatin1Char('/'));
    return barra < 0 ? QString() : caminho.left(barra + 1);
}

QString parteDoNome(const QString& caminho) {
    return caminho.mid(caminho.lastIndexOf(QLatin1Char('/')) + 1);
}

bool declaraUTF8(const QString& texto) {
    // Only a declaration near the start counts: the word "encoding" has to lie whole within the
    // first 50 characters.
    const QString inicio = texto.left(50).toLower();
    const qsizetype i = inicio.indexOf(QLatin1String("encoding"));
    return i >= 0 && texto.indexOf(QLatin1String("utf-8"), i, Qt::CaseInsensitive) >= 0;
}

// The text without its first XML declaration (from "<?" to the next "?>").
QString semInstrucaoXml(const QString& xml) {
    const qsizetype i = xml.indexOf(QLatin1String("<?"));
    if (i < 0)
        return xml;
    const qsizetype f = xml.indexOf(QLatin1String("?>"), i);
    if (f < 0)
        return xml;
    QString r = xml;
    // The two extra characters take the "?>" itself. In "<?xml?><a/>" i is 0 and f is 5, so 7
    // characters go and "<a/>" is left.
    r.remove(i, f + 2 - i);
    return r;
}

// Closing tags are used because opening ones may carry attributes. With its ">" included, "</CTe>"
// does not match inside "</CTeOS>" or "</CTeSimp>".
struct Tipo {
    TModeloCTe modelo;
    QLatin1String documento; // closing document tag
    QLatin1String proc1;     // closing wrapper tags, in the order they are looked for
    QLatin1String proc2;
};

// cortarDocumentos takes entry 3 as its fallback, so the plain CT-e has to stay last. The other
// entries are in the order in which the types are tried.
const Tipo kTipos[] = {
    {TModeloCTe::moCTeOS, QLatin1String("</CTeOS>"), QLatin1String("</cteOSProc>"),
     QLatin1String("</procCTeOS>")},
    {TModeloCTe::moGTVe, QLatin1String("</GTVe>"), QLatin1String("</GTVeProc>"),
     QLatin1String("</procGTVe>")},
    {TModeloCTe::moCTeSimp, QLatin1String("</CTeSimp>"), QLatin1String("</cteSimpProc>"),
     QLatin1String("</procCTeSimp>")},
    {TModeloCTe::moCTe, QLatin1String("</CTe>"), QLatin1String("</cteProc>"), QLatin1String("</procCTe>")},
};

// The name must equal the document's root tag: signing, extraction and the schema check all look
// the element up by it.
QString nomeDocumento(TModeloCTe modelo) {
    switch (modelo) {
    case TModeloCTe::moGTVe:
        return QStringLiteral("GTVe");
    case TModeloCTe::moCTeOS:
        return QStringLiteral("CTeOS");
    case TModeloCTe::moCTeSimp:
        return QStringLiteral("CTeSimp");
    case TModeloCTe::moCTe:
        break;
    }
    return QStringLiteral("CTe");
}

QString doisDigitos(int n) {
    // Pads but never cuts: 5 gives "05", while 123 stays "123".
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The documents of a text (a QStringView) or of UTF-8 bytes (a QByteArrayView), each handed over as text.
// The first XML declaration goes; one in front of everything else is skipped without a copy.
template <typename View, typename F> void cortarDocumentos(View xml, F&& porPeca) {
    constexpr bool bytes = std::is_same_v<View, QByteArrayView>;
    // The tags are plain ASCII, and in UTF-8 an ASCII byte never occurs inside a longer character,
    // so searching the raw bytes finds the same tags as searching the text.
    const auto m = [](QLatin1String tag) {
        if constexpr (bytes)
            return QByteArrayView(tag.data(), tag.size());
        else
            return tag;
    };
    const auto comoTexto = [](View v) {
        if constexpr (bytes)
            return QString::fromUtf8(v);
        else
            return v.toString();
    };
    // Declared out here because xml may become a view into it, and that view is used until the end
    // of the function.
    std::conditional_t<bytes, QByteArray, QString> semDeclaracao;
    const qsizetype pi = xml.indexOf(m(QLatin1String("<?")));
    const qsizetype piFim = pi < 0 ? -1 : xml.indexOf(m(QLatin1String("?>")), pi);
    if (piFim >= 0) {
        // When the declaration holds the first "<" of all, no tag stands before it and moving the
        // start of the view is enough.
        if (xml.indexOf(m(QLatin1String("<"))) == pi) {
            xml = xml.sliced(piFim + 2);
        } else {
            // Here a tag comes before the declaration, as in a wrapper with a declared document
            // inside. Cutting from the middle needs a copy of its own.
            semDeclaracao = decltype(semDeclaracao)(xml.data(), xml.size());
            semDeclaracao.remove(pi, piFim + 2 - pi);
            xml = View(semDeclaracao);
        }
    }

    const Tipo* tipo = &kTipos[3];
    // One type holds for the whole text: the first in table order whose closing tag occurs
    // anywhere. If none occurs, the fallback's tag is not found either and the loop below hands
    // over nothing.
    for (const Tipo& t : kTipos) {
        if (xml.contains(m(t.documento))) {
            tipo = &t;
            break;
        }
    }
    qsizetype inicio = 0;
    while (true) {
        const qsizetype doc = xml.indexOf(m(tipo->documento), inicio);
        if (doc < 0)
            break;
        // The piece ends at the wrapper that holds this document when there is one, else at the document.
        QLatin1String fim = tipo->documento;
        qsizetype pos = doc;
        // A wrapper closing after the next document belongs to that one (bare and processed documents may
        // follow each other), so it is looked for only up to there: the text is read about twice in all.
        const qsizetype proximo = xml.indexOf(m(tipo->documento), doc + tipo->documento.size());
        // The stretch runs from this document's closing tag to the next one, or to the end of the
        // text for the last document.
        const View trecho = xml.sliced(doc, (proximo < 0 ? xml.size() : proximo) - doc);
        const auto noTrecho = [&](QLatin1String tag) {
            const qsizetype p = trecho.indexOf(m(tag));
            return p < 0 ? qsizetype(-1) : doc + p;
        };
        const qsizetype proc1 = noTrecho(tipo->proc1);
        const qsizetype proc2 = noTrecho(tipo->proc2);
        // A wrapper tag that was found lies after doc, because the stretch begins with the
        // document's own closing tag; one that was not found is -1 and fails the test. proc1 wins
        // when both are there.
        if (proc1 > doc) {
            fim = tipo->proc1;
            pos = proc1;
        } else if (proc2 > doc) {
            fim = tipo->proc2;
            pos = proc2;
        }
        // Cut right after the closing tag: the next document starts with its own "<".
        View peca = xml.sliced(inicio, pos + fim.size() - inicio);
        // In "<CTe>a</CTe><CTe>b</CTe>" the first closing tag is at 6, so the first piece is 0 to
        // 12 and inicio becomes 12. The second is at 18 and moves inicio to 24, where the next
        // search finds nothing and the loop ends.
        inicio = pos + fim.size();
        // Line breaks or other text between two documents are dropped, so that each piece starts
        // with a tag.
        const qsizetype lt = peca.indexOf(m(QLatin1String("<")));
        if (lt > 0)
            peca = peca.sliced(lt);
        porPeca(comoTexto(peca));
    }
}

// Where what may come before a document ends in UTF-8 bytes (blanks, declarations, comments), as the
// document type check walks it; -1 when a character outside ASCII stands where that walk decides.
qsizetype fimDoPrologo(QByteArrayView b) {
    qsizetype i = 0;
    while (i < b.size()) {
        const char c = b[i];
        // The range from tab to carriage return covers the control characters 9 to 13, line feed
        // among them.
        if (c == ' ' || (c >= '\t' && c <= '\r')) {
            ++i;
        } else if (b.sliced(i).startsWith("<?") || b.sliced(i).startsWith("<!--")) {
            const bool instrucao = b[i + 1] == '?';
            // The search starts behind the opening mark, so the dashes of "<!--" cannot count as
            // part of the closing "-->".
            const qsizetype fim = b.indexOf(instrucao ? "?>" : "-->", i + (instrucao ? 2 : 4));
            // An instruction or comment that is never closed takes the rest of the bytes into the
            // prologue.
            if (fim < 0)
                return b.size();
            i = fim + (instrucao ? 2 : 3);
        } else {
            // For a line feed followed by "<CTe>" the result is 1. A byte of 0x80 or more may
            // begin a blank outside ASCII, which bytes alone do not settle, so LoadFromStream then
            // decodes everything.
            return uchar(c) >= 0x80 ? -1 : i;
        }
    }
    return i;
}

} // namespace

// ---- Conhecimento

Conhecimento::Conhecimento(TConhecimentos& colecao) : m_colecao(colecao), m_cte(std::make_unique<TCTe>()) {
    // The starting values are taken once, here, and kept. modelo() can then rebuild the model over
    // the same values even if the settings have changed since.
    TConfiguracoesCTe& c = Configuracoes();
    m_padroes.modelo = c.Geral().ModeloDFCodigo();
    m_padroes.versao = dfeConversaoCTe::VersaoCTeToDbl(c.Geral().VersaoDF());
    m_padroes.tpAmb = c.WebServices().Ambiente;
    m_padroes.tpEmis = c.Geral().FormaEmissao;
    // Without a printer comDACTE stays false and aplicar leaves tpImp at the value a new TCTe has.
    if (TOrtaCTeDACTeBase* dacte = componente().DACTE) {
        m_padroes.tpImp = dacte->TipoDACTE();
        m_padroes.comDACTE = true;
    }
    aplicar(m_padroes, *m_cte);
}

void Conhecimento::aplicar(const Padroes& p, TCTe& cte) {
    cte.ide.tpCTe = TpcteTipoCTe::tcNormal;
    cte.ide.verProc = QStringLiteral("OrtaCTe");
    cte.ide.indGlobalizado = TIndicador::tiNao;
    cte.infCTeNorm.infCteSub.indAlteraToma = TIndicador::tiNao;
    cte.ide.modelo = p.modelo;
    cte.infCTe.versao = p.versao;
    cte.ide.tpAmb = p.tpAmb;
    cte.ide.tpEmis = p.tpEmis;
    if (p.comDACTE)
        cte.ide.tpImp = p.tpImp;
}

Conhecimento::~Conhecimento() = default;

TOrtaCTe& Conhecimento::componente() {
    return m_colecao.OrtaCTe();
}

TConfiguracoesCTe& Conhecimento::Configuracoes() {
    return m_colecao.Configuracoes();
}

TCTeXmlWriter& Conhecimento::Writer() {
    // The writer is bound to the model object at first use and then kept, so that object must not
    // be replaced later. modelo() makes one only while none is held, and lerDaLista drops the
    // model only on the path that has not called GerarXML.
    if (!m_writer)
        m_writer = std::make_unique<TCTeXmlWriter>(modelo());
    return *m_writer;
}

TCTe& Conhecimento::modelo() const {
    // The model may be absent after loading from a list. The first access reads it back from the
    // stored XML, even in a const method.
    if (!m_cte) {
        // The same text read over the same starting values gives the model the load read and let go.
        auto cte = std::make_unique<TCTe>();
        aplicar(m_padroes, *cte);
        TCTeXmlReader leitor(cte.get());
        leitor.Arquivo = XMLOriginal();
        leitor.LerXml();
        // The new model is taken over only after a complete read. If the reader raises, m_cte
        // stays empty and the next call tries again.
        m_cte = std::move(cte);
    }
    return *m_cte;
}

TModeloCTe Conhecimento::modeloDoModelo() const {
    const TIde& ide = modelo().ide;
    // The document type is tested first because a simplified CT-e has the same model number, 57,
    // as the normal one; the number alone would call it a plain CT-e.
    if (ide.tpCTe == TpcteTipoCTe::tcCTeSimp || ide.tpCTe == TpcteTipoCTe::tcSubstCTeSimpl)
        return TModeloCTe::moCTeSimp;
    if (ide.modelo == 64)
        return TModeloCTe::moGTVe;
    if (ide.modelo == 67)
        return TModeloCTe::moCTeOS;
    return TModeloCTe::moCTe;
}

QString Conhecimento::guardar(const QString& valor) {
    // The UTF-8 form only needs the declaration that says so.
    QString texto = declaraUTF8(valor) ? valor : kDeclaracao + semInstrucaoXml(valor);
    m_xml = texto.toUtf8();
    m_xml.squeeze(); // the conversion reserves three bytes a character
    // Worked out again on each store, so the signed flag always speaks of the text now held in
    // m_xml.
    m_assinado = OrtaDFeUtil::XmlEstaAssinado(texto);
    return texto;
}

void Conhecimento::SetXMLOriginal(const QString& valor) {
    // The model stays the one of the text being replaced.
    modelo();
    guardar(valor);
}

QString Conhecimento::GerarXML() {
    // Calling Writer() first also makes sure that m_cte is there, which the direct accesses below
    // rely on.
    TCTeXmlWriter& writer = Writer();
    // Taken before GerarXml, which may recompute the key in the model; the comparison further down
    // needs the old one.
    const QString idAnterior = m_cte->infCTe.Id;
    TConfiguracoesCTe& c = Configuracoes();
    TCTeXmlWriterOptions& op = writer.Opcoes();
    // The settings are copied to the writer on each run, so a change in the configuration counts
    // from the next generation on.
    op.FormatoAlerta = c.Geral().FormatoAlerta();
    op.RetirarAcentos = c.Geral().RetirarAcentos;
    op.RetirarEspacos = c.Geral().RetirarEspacos;
    op.IdentarXML = c.Geral().IdentarXML;
    op.QuebraLinha = c.WebServices().QuebradeLinha;
    op.NormatizarMunicipios = c.Arquivos().NormatizarMunicipios;
    op.PathArquivoMunicipios = c.Arquivos().PathArquivoMunicipios;
    op.TimeZoneConf = c.WebServices().TimeZoneConf;
    writer.IdCSRT = c.RespTec().IdCSRT;
    writer.CSRT = c.RespTec().CSRT;
    writer.GerarXml();
    // The text already declares UTF-8, so guardar adds no second declaration.
    const QString texto = guardar(kDeclaracao + writer.Document().xml());
    // A recomputed key moves the file name along, in the same folder; the old file stays.
    if (!m_nomeArq.isEmpty() && m_cte->infCTe.Id != idAnterior)
        m_nomeArq = CalcularNomeArquivoCompleto(QString(), parteDaPasta(m_nomeArq));
    // Validar puts these alerts in its error messages, so they are those of the latest generation.
    m_alertas = writer.ListaDeAlertas.join(QLatin1Char('\n'));
    return texto;
}

void Conhecimento::Assinar() {
    TOrtaCTe& c = componente();
    // Whatever a before-signing hook does, the certificate must belong to the issuer.
    c.SSL().ValidarCNPJCertificado(modelo().emit_.CNPJ);
    // The order matters. The XML is generated and signed, the signature is read back into the
    // model, the QR code is set, and only then is the XML generated again, now with signature and
    // supplement.
    const QString gerado = GerarXML();
    const QString assinado =
        c.SSL().Assinar(gerado, nomeDocumento(Writer().ModeloDF), QStringLiteral("infCte"));
    TOrtaXmlDocument doc;
    // Storing the signed text here sets the signed flag before the signature is looked up.
    doc.loadFromXml(guardar(assinado));
    const TOrtaXmlNode assinatura = doc.root().childByName(QStringLiteral("Signature"));
    if (assinatura.isNull())
        throw EOrtaCTeException(QStringLiteral("Assinatura não encontrada no CT-e %1").arg(NumID()));
    OrtaXmlBase::LerSignature(assinatura, m_cte->signature);
    m_cte->infCTeSupl.qrCodCTe = c.GetURLQRCode(*m_cte);
    // The supplement lies outside infCte: the signature written from the model stays valid.
    const QString final_ = GerarXML();
    const TArquivosConfCTe& arquivos = Configuracoes().Arquivos();
    // The file is written at this stage only if saving is on and not limited to processed
    // documents. A calculated name is used for this one write; m_nomeArq is left as it was.
    if (arquivos.Salvar && !arquivos.SalvarApenasCTeProcessados)
        c.Gravar(m_nomeArq.isEmpty() ? CalcularNomeArquivoCompleto() : m_nomeArq,
                 m_assinado ? final_ : QString());
}

QString Conhecimento::XMLAssinado() {
    // Asking for the signed text can therefore sign the document, with all that goes with it: a
    // changed model, a certificate check that may raise, and perhaps a file on disk.
    if (!m_assinado)
        Assinar();
    return m_assinado ? XMLOriginal() : QString();
}

void Conhecimento::Validar() {
    TOrtaCTe& c = componente();
    const QString texto = XMLOriginal(); // the signed text when there is one: they are the same
    const TIde& ide = modelo().ide;
    const double versao = m_cte->infCTe.versao;
    const bool exibir = Configuracoes().Geral().ExibirErroSchema;
    // Both error texts are stored before the exception leaves, and ExibirErroSchema only decides
    // which one it carries. As this always throws, whatever follows a call runs only for a valid
    // document.
    const auto falhar = [&](const QString& inicio, const QString& erro) {
        m_erroValidacao = inicio + QString::number(ide.nCT) + kCRLF + m_alertas;
        m_erroValidacaoCompleto = m_erroValidacao + kCRLF + erro;
        throw EOrtaCTeException(exibir ? m_erroValidacaoCompleto : m_erroValidacao);
    };

    const TpcteTipoCTe tipo = ide.tpCTe;
    const bool tipoComModal = tipo == TpcteTipoCTe::tcNormal || tipo == TpcteTipoCTe::tcSubstituto ||
                              tipo == TpcteTipoCTe::tcCTeSimp || tipo == TpcteTipoCTe::tcSubstCTeSimpl;
    // Model 57 always has a modal group to check here. Model 67 has one only for road transport
    // that is not the carriage of valuables, and model 64 is never checked for one.
    const bool modeloComModal = ide.modelo == 57 || (ide.modelo == 67 && ide.modal == TModal::mdRodoviario &&
                                                     ide.tpServ != TpcteTipoServico::tsTranspValores);
    if (tipoComModal && modeloComModal) {
        const QString modal = TOrtaCTe::IdentificaSchemaModal(texto);
        QString erro;
        bool valido = false;
        if (modal.isEmpty()) {
            erro = QStringLiteral("Grupo do modal não encontrado no XML");
        } else {
            const QString abre = QLatin1Char('<') + modal + QLatin1Char('>');
            const QString fecha = QStringLiteral("</") + modal + QLatin1Char('>');
            const qsizetype i = texto.indexOf(abre);
            const qsizetype f = texto.indexOf(fecha, i);
            // An empty or unclosed group counts as not found, so the schema check below runs only
            // with a complete group.
            if (i < 0 || f < 0) {
                erro = QStringLiteral("Grupo do modal não encontrado no XML");
            } else {
                // Cut out of the document, the group loses the namespace it inherited from its
                // parents, so it is wrapped again with its own declaration and namespace. With
                // "rodo" found at 10 and its closing tag at 30, the content starts at 16 and is 14
                // characters long.
                const QString grupo = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>") +
                                      QLatin1Char('<') + modal + QStringLiteral(" xmlns=\"") +
                                      c.GetNameSpaceURI() + QStringLiteral("\">") +
                                      texto.mid(i + abre.size(), f - i - abre.size()).trimmed() + fecha;
                valido = c.SSL().Validar(grupo, c.GerarNomeArqSchemaModal(texto, versao), erro);
            }
        }
        if (!valido)
            falhar(QStringLiteral("Falha na validação do Modal do Conhecimento: "), erro);
    }

    const TModeloCTe modelo = modeloDoModelo();
    const QString nome = nomeDocumento(modelo);
    // The document is taken out of the stored text first, since a processed one may sit inside a
    // wrapper. An empty result is reported as an error and no schema is tried.
    const QString documento = OrtaDFeUtil::ObterDFeXML(texto, nome, c.GetNameSpaceURI());
    QString erro;
    bool valido = false;
    if (documento.isEmpty())
        erro = nome + QStringLiteral(" não encontrada no XML");
    else
        valido = c.SSL().Validar(documento, c.GerarNomeArqSchema(modelo, versao), erro);
    if (!valido)
        falhar(QStringLiteral("Falha na validação dos dados do Conhecimento: "), erro);
}

bool Conhecimento::VerificarAssinatura() {
    TOrtaCTe& c = componente();
    // An unsigned document is signed here first, so this check can raise whatever Assinar raises.
    const QString texto = XMLAssinado();
    const QString nome = nomeDocumento(modeloDoModelo());
    const QString documento = OrtaDFeUtil::ObterDFeXML(texto, nome, c.GetNameSpaceURI());
    QString erro;
    bool valido = false;
    if (documento.isEmpty())
        erro = nome + QStringLiteral(" não encontrada no XML");
    else
        valido = c.SSL().VerificarAssinatura(documento, erro, QStringLiteral("infCte"));
    // The message is set only on failure. After a success it still holds earlier text, so callers
    // must go by the result and not by the message.
    if (!valido)
        m_erroValidacao = QStringLiteral("Falha na validação da assinatura do Conhecimento: ") +
                          QString::number(m_cte->ide.nCT) + kCRLF + erro;
    return valido;
}

bool Conhecimento::ValidarRegrasdeNegocios() {
    const TCTe& cte = modelo();
    const TIde& ide = cte.ide;
    TConfiguracoesCTe& c = Configuracoes();
    QString erros;
    // Rules add up instead of stopping at the first one broken, so the user sees every problem in
    // one go.
    const auto regra = [&erros](bool quebrada, const char* mensagem) {
        if (quebrada)
            erros += QString::fromUtf8(mensagem) + kCRLF;
    };

    // The Id must be the concatenation of the fields it is made of (the check digit is not examined).
    const QString id = cte.infCTe.Id;
    // The Id is "CTe" followed by the key, hence the offset of 3. Its parts are state 2, year and
    // month 4, CNPJ 14, model 2, series 3, number 9, emission type 1 and code 8 digits, which ends
    // at position 46, where the check digit stands. Series 1 must appear as "001" and number 123
    // as "000000123". An invalid issue date gives an empty text, which a full-length Id does not
    // match.
    const QString anoMes = ide.dhEmi.isValid() ? ide.dhEmi.toString(QStringLiteral("yyMM")) : QString();
    const bool chaveOk = id.mid(3, 2) == doisDigitos(ide.cUF) && id.mid(5, 4) == anoMes &&
                         id.mid(9, 14) == OrtaUtil::PadLeft(OrtaUtil::OnlyNumber(cte.emit_.CNPJ), 14) &&
                         id.mid(23, 2) == QString::number(ide.modelo) &&
                         id.mid(25, 3) == QStringLiteral("%1").arg(ide.serie, 3, 10, QLatin1Char('0')) &&
                         id.mid(28, 9) == QStringLiteral("%1").arg(ide.nCT, 9, 10, QLatin1Char('0')) &&
                         id.mid(37, 1) == dfeConversao::TpEmisToStr(ide.tpEmis) &&
                         id.mid(38, 8) == QStringLiteral("%1").arg(ide.cCT, 8, 10, QLatin1Char('0'));
    regra(!chaveOk, "502-Rejeição: Erro na Chave de Acesso - Campo Id não corresponde à concatenação dos "
                    "campos correspondentes");
    // A numeric code equal to the document number is refused even before ValidarCodigoDFe is
    // asked.
    regra(ide.cCT == ide.nCT || !OrtaDFeUtil::ValidarCodigoDFe(ide.cCT, ide.nCT),
          "897-Rejeição: Código numérico em formato inválido ");
    regra(c.WebServices().Ambiente != ide.tpAmb, "252-Rejeição: Ambiente informado diverge do Ambiente de "
                                                 "recebimento (Tipo do ambiente do CT-e difere "
                                                 "do ambiente do Web Service)");
    // Series 889 still passes and 890 does not.
    regra(ide.serie > 889, "503-Rejeição: Série utilizada fora da faixa permitida no Web Service (0-889)");
    // The first two digits of a municipality code are its state: 3550308 gives "35", which must be
    // the state code of the web service settings.
    regra(QString::number(cte.emit_.enderEmit.cMun).left(2) != QString::number(c.WebServices().UFCodigo()),
          "226-Rejeição: Código da UF do Emitente diverge da UF autorizadora");

    if (erros.isEmpty()) {
        // Unlike the validation text, this one is cleared on success, so an old message does not
        // linger.
        m_erroRegrasdeNegocios.clear();
        return true;
    }
    m_erroRegrasdeNegocios = QStringLiteral("Erro(s) nas Regras de negócios do Conhecimento: ") +
                             QString::number(ide.nCT) + kCRLF + erros;
    return false;
}

bool Conhecimento::LerXML(const QString& xml) {
    modelo(); // read over the model of the text being replaced
    // The parsed tree goes with the reader.
    TCTeXmlReader leitor(m_cte.get());
    // The text is stored before it is parsed. If the reader raises, the item already holds the new
    // text; a failure shows as an exception, never as false.
    leitor.Arquivo = guardar(xml);
    leitor.LerXml();
    return true;
}

void Conhecimento::lerDaLista(const QString& xml, bool GerarCTe) {
    LerXML(xml);
    // With GerarCTe the XML is written anew from the model just read and the model stays in
    // memory.
    if (GerarCTe) {
        GerarXML();
        return;
    }
    // Only a document that read is kept; its model is read again from the text when asked for.
    m_id = m_cte->infCTe.Id;
    // Key, status and reason are copied before the model goes, so that NumID, cStat and Msg can
    // answer for a long list without parsing each document again.
    m_cStat = m_cte->procCTe.cStat;
    m_xMotivo = m_cte->procCTe.xMotivo;
    m_cte.reset();
}

QString Conhecimento::NumID() const {
    // Only the digits stay: "CTe" followed by 44 digits gives the 44-digit key. An empty result
    // means that there is no key yet.
    return OrtaUtil::OnlyNumber(m_cte ? m_cte->infCTe.Id : m_id).trimmed();
}

int Conhecimento::cStat() const {
    return m_cte ? m_cte->procCTe.cStat : m_cStat;
}

QString Conhecimento::Msg() const {
    return m_cte ? m_cte->procCTe.xMotivo : m_xMotivo;
}

bool Conhecimento::Confirmado() const {
    return TOrtaCTe::cStatConfirmado(cStat());
}

bool Conhecimento::Processado() const {
    return TOrtaCTe::cStatProcessado(cStat());
}

bool Conhecimento::Cancelado() const {
    return TOrtaCTe::cStatCancelado(cStat());
}

QString Conhecimento::CalcularNomeArquivo() const {
    const QString chave = NumID();
    // Without a key every such document would get the same name, "-cte.xml", so saving is refused.
    if (chave.isEmpty())
        throw EOrtaCTeException(QStringLiteral("ID Inválido. Impossível Salvar XML"));
    return chave + QStringLiteral("-cte.xml");
}

QString Conhecimento::CalcularPathArquivo() {
    TArquivosConfCTe& arquivos = Configuracoes().Arquivos();
    const TCTe& cte = modelo();
    // EmissaoPathCTe picks the issue date for a dated folder; otherwise the moment of saving
    // counts. No model is passed on, so GetPathCTe describes the folder by the component's own
    // model.
    const QDateTime data = arquivos.EmissaoPathCTe ? cte.ide.dhEmi : QDateTime::currentDateTime();
    QString pasta = arquivos.GetPathCTe(data, cte.emit_.CNPJ, cte.emit_.IE);
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta;
}

QString Conhecimento::CalcularNomeArquivoCompleto(QString NomeArquivo, QString PathArquivo) {
    if (NomeArquivo.isEmpty())
        NomeArquivo = CalcularNomeArquivo();
    // A name that already contains a slash is taken as a full path, and PathArquivo is then
    // ignored. Otherwise "a.xml" with the folder "/x" gives "/x/a.xml".
    if (NomeArquivo.contains(QLatin1Char('/')))
        return NomeArquivo;
    if (PathArquivo.isEmpty())
        PathArquivo = CalcularPathArquivo();
    else if (!PathArquivo.endsWith(QLatin1Char('/')))
        PathArquivo += QLatin1Char('/');
    return PathArquivo + NomeArquivo;
}

bool Conhecimento::GravarXML(const QString& NomeArquivo, const QString& PathArquivo) {
    // A document built in memory may have no text yet, so it is generated first; one that was
    // loaded is saved as it stands.
    if (m_xml.isEmpty())
        GerarXML();
    // The name is kept before writing, so it stays set even when Gravar returns false.
    m_nomeArq = CalcularNomeArquivoCompleto(NomeArquivo, PathArquivo);
    return componente().Gravar(m_nomeArq, XMLOriginal());
}

bool Conhecimento::GravarStream(QByteArray& stream) {
    if (m_xml.isEmpty())
        GerarXML();
    // The caller's array is replaced, not added to.
    stream = m_xml;
    return true;
}

void Conhecimento::EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem,
                               bool EnviaPDF, const QStringList& sCC, const QStringList& Anexos,
                               const QStringList& sReplyTo, bool ManterPDFSalvo, const QStringList& sBCC) {
    TOrtaCTe& c = componente();
    if (!c.MAIL)
        throw EOrtaCTeException(QStringLiteral("Componente OrtaMail não associado"));
    QStringList anexos = Anexos;
    QByteArray xml;
    GravarStream(xml);
    QString pdf;
    // Runs on every way out, exceptions included, so a failed send leaves no temporary PDF behind.
    // It sees pdf by reference, hence the name set later, and being declared after pdf it runs
    // before that string is destroyed.
    ortaga::AoSair apagarPDF([&] {
        if (!ManterPDFSalvo && !pdf.isEmpty())
            QFile::remove(pdf);
    });
    if (EnviaPDF && c.DACTE) {
        c.DACTE->ImprimirDACTePDF(&modelo());
        // The printer may have put the file in a dated or per-issuer subfolder: take the name it wrote.
        pdf = c.DACTE->UltimoArquivoPDF();
        // If the printer reports no file, the name is put together from its PDF folder and the
        // key.
        if (pdf.isEmpty()) {
            QString pasta = c.DACTE->PathPDF();
            if (!pasta.isEmpty() && !pasta.endsWith(QLatin1Char('/')))
                pasta += QLatin1Char('/');
            pdf = pasta + NumID() + QStringLiteral("-cte.pdf");
        }
        anexos << pdf;
    }
    // The XML travels as bytes under its own name, apart from the attachment list, so no file of
    // it has to exist on disk.
    c.EnviarEmail(sPara, sAssunto, sMensagem, sCC, anexos, xml, NumID() + QStringLiteral("-cte.xml"),
                  sReplyTo, sBCC);
}

void Conhecimento::Imprimir() {
    TOrtaCTe& c = componente();
    if (!c.DACTE)
        throw EOrtaCTeException(QStringLiteral("Componente DACTE não associado."));
    // modelo() brings the model back if the list had let it go, so the printer gets a complete
    // document. A null pointer in its place would stand for the whole list, as in TConhecimentos.
    c.DACTE->ImprimirDACTe(&modelo());
}

void Conhecimento::ImprimirPDF() {
    TOrtaCTe& c = componente();
    if (!c.DACTE)
        throw EOrtaCTeException(QStringLiteral("Componente DACTE não associado."));
    c.DACTE->ImprimirDACTePDF(&modelo());
}

void Conhecimento::ImprimirPDF(QByteArray& pdf) {
    TOrtaCTe& c = componente();
    if (!c.DACTE)
        throw EOrtaCTeException(QStringLiteral("Componente DACTE não associado."));
    pdf.clear();
    c.DACTE->ImprimirDACTePDF(pdf, &modelo());
}

// ---- TConhecimentos

Conhecimento& TConhecimentos::Add() {
    // Items are held by pointer, so a reference returned here stays valid while the list grows.
    // Each item refers back to this list and must not outlive it.
    m_itens.push_back(std::make_unique<Conhecimento>(*this));
    return *m_itens.back();
}

Conhecimento& TConhecimentos::Insert(int Index) {
    // Index may equal Count(), which appends; Items below refuses that same value.
    if (Index < 0 || Index > Count())
        throw EListError(Index);
    auto it = m_itens.insert(m_itens.begin() + Index, std::make_unique<Conhecimento>(*this));
    return **it;
}

Conhecimento& TConhecimentos::Items(int Index) {
    if (Index < 0 || Index >= Count())
        throw EListError(Index);
    return *m_itens[std::size_t(Index)];
}

void TConhecimentos::GerarCTe() {
    // The first item that raises ends the loop: those before it keep their new XML and those after
    // it are not touched. Assinar and Validar over the list behave the same way.
    for (auto& item : m_itens)
        item->GerarXML();
}

void TConhecimentos::Assinar() {
    for (auto& item : m_itens)
        item->Assinar();
}

void TConhecimentos::Validar() {
    for (auto& item : m_itens)
        item->Validar();
}

bool TConhecimentos::VerificarAssinatura(QString& erros) {
    erros.clear();
    // An empty list fails here, whereas ValidarRegrasdeNegocios returns true for one.
    if (m_itens.empty()) {
        erros = QStringLiteral("Nenhum CTe carregado");
        return false;
    }
    bool ok = true;
    for (auto& item : m_itens) {
        // All items are checked even after a failure, and their messages are collected in list
        // order.
        if (!item->VerificarAssinatura()) {
            ok = false;
            erros += item->ErroValidacao() + kCRLF;
        }
    }
    return ok;
}

bool TConhecimentos::ValidarRegrasdeNegocios(QString& erros) {
    erros.clear();
    bool ok = true;
    for (auto& item : m_itens) {
        if (!item->ValidarRegrasdeNegocios()) {
            ok = false;
            erros += item->ErroRegrasdeNegocios() + kCRLF;
        }
    }
    return ok;
}

void TConhecimentos::Imprimir() {
    if (!m_dono.DACTE)
        throw EOrtaCTeException(QStringLiteral("Componente DACTE não associado."));
    // The null pointer asks the printer for all documents of the list instead of a single one.
    m_dono.DACTE->ImprimirDACTe(nullptr);
}

void TConhecimentos::ImprimirPDF() {
    if (!m_dono.DACTE)
        throw EOrtaCTeException(QStringLiteral("Componente DACTE não associado."));
    m_dono.DACTE->ImprimirDACTePDF(nullptr);
}

void TConhecimentos::ImprimirPDF(QByteArray& pdf) {
    if (!m_dono.DACTE)
        throw EOrtaCTeException(QStringLiteral("Componente DACTE não associado."));
    // One PDF holding every document of the list.
    pdf.clear();
    m_dono.DACTE->ImprimirDACTePDF(pdf, nullptr);
}

bool TConhecimentos::LoadFromString(const QString& texto, bool GerarCTe) {
    // Read through a view: a list of many documents is not copied whole to drop its mark or declaration.
    QStringView xml(texto);
    // A byte order mark is no part of the XML and would otherwise stand before the first tag.
    if (xml.startsWith(QChar(0xFEFF)))
        xml = xml.sliced(1);
    // The documents are cut out of the text before parsing: a declaration in front of them would be lost
    // with the cut, so it is refused here.
    if (OrtaXmlDom::TemDoctype(xml))
        throw EOrtaXmlException(OrtaXmlDom::MensagemDoctype());
    cortarDocumentos(xml, [&](const QString& peca) { adicionarLido(peca, GerarCTe); });
    // Loading adds to the list. The result tells whether the list now holds anything, so items
    // from an earlier load also make it true.
    return Count() > 0;
}

void TConhecimentos::adicionarLido(const QString& peca, bool GerarCTe) {
    // Only a piece that reads becomes an item; one that does not raises and leaves nothing behind.
    auto item = std::make_unique<Conhecimento>(*this);
    // When a later piece raises, the pieces read before it stay in the list.
    item->lerDaLista(peca, GerarCTe);
    m_itens.push_back(std::move(item));
}

bool TConhecimentos::LoadFromStream(const QByteArray& dados, bool GerarCTe) {
    QByteArrayView bytes(dados);
    // The mark is dropped first, because the test for "<?xml" below looks at the very start of the
    // bytes.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    // UTF-8 unless the declaration names another encoding: that is the Windows code page of older files.
    const QString inicio = QString::fromLatin1(bytes.first(std::min<qsizetype>(bytes.size(), 200))).toLower();
    const qsizetype enc = inicio.indexOf(QLatin1String("encoding"));
    // Only a leading declaration counts, and "utf-8" has to appear within 30 characters from the
    // word "encoding". So encoding="ISO-8859-1" takes the other branch, while a file with no
    // declaration is read as UTF-8.
    const bool outraCodificacao = inicio.startsWith(QLatin1String("<?xml")) && enc >= 0 &&
                                  !inicio.mid(enc, 30).contains(QLatin1String("utf-8"));
    if (outraCodificacao)
        return LoadFromString(QString::fromLatin1(bytes), GerarCTe);
    // UTF-8 is cut from the bytes, without a text of the whole file; only the part before the first
    // document is decoded for the document type check.
    const qsizetype prologo = fimDoPrologo(bytes);
    // The bytes alone could not settle where the prologue ends, so the whole file is decoded and
    // checked as text.
    if (prologo < 0)
        return LoadFromString(QString::fromUtf8(bytes), GerarCTe);
    // Nine more bytes go along, as many as "<!DOCTYPE" has, so that the check sees how the first
    // thing after the prologue begins. The minimum keeps the cut inside a short file.
    if (OrtaXmlDom::TemDoctype(QString::fromUtf8(bytes.first(std::min(bytes.size(), prologo + 9)))))
        throw EOrtaXmlException(OrtaXmlDom::MensagemDoctype());
    cortarDocumentos(bytes, [&](const QString& peca) { adicionarLido(peca, GerarCTe); });
    return Count() > 0;
}

bool TConhecimentos::LoadFromFile(const QString& caminho, bool GerarCTe) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw EOrtaCTeException(
            QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(caminho, f.errorString()));
    // One byte more than the limit of 67108864 is asked for: receiving it proves the file too big
    // without reading the rest.
    const QByteArray dados = f.read(kTamanhoMaximoArquivo + 1);
    if (dados.size() > kTamanhoMaximoArquivo)
        throw EOrtaCTeException(
            QStringLiteral("Arquivo grande demais para um lote de CT-e: %1").arg(caminho));
    // Only items added by this call get the file's name; those already in the list keep theirs.
    const int antes = Count();
    const bool ok = LoadFromStream(dados, GerarCTe);
    if (ok)
        for (int i = antes; i < Count(); ++i)
            m_itens[std::size_t(i)]->SetNomeArq(caminho);
    return ok;
}

bool TConhecimentos::GravarXML(const QString& caminho) {
    // To save several documents, caminho should end in a slash. "/x/" gives an empty name and the
    // folder "/x/", so each item works out its own name from its key; a file name would be used
    // for every item alike.
    const QString nome = parteDoNome(caminho);
    const QString pasta = parteDaPasta(caminho);
    for (auto& item : m_itens)
        if (!item->GravarXML(nome, pasta))
            return false;
    return true;
}

// ---- TOrtaCTe

TOrtaCTe::TOrtaCTe()
    : m_conhecimentos(std::make_unique<TConhecimentos>(*this)), m_eventoCTe(std::make_unique<TEventoCTe>()),
      m_inutCTe(std::make_unique<TinutCTe>()), m_webServices(std::make_unique<TWebServices>(*this)) {
    // Makes the CT-e event types known to the shared conversion under the name "CTe".
    dfeConversao::RegisterStrToTpEventoDFe(&dfeConversaoCTe::StrToTpEventoCTe, QStringLiteral("CTe"));
}

TOrtaCTe::~TOrtaCTe() = default;

std::unique_ptr<TConfiguracoes> TOrtaCTe::CreateConfiguracoes() {
    // Passing the component as owner makes the tree create its branches on demand and lets
    // GetPathCTe ask for the model name.
    return std::make_unique<TConfiguracoesCTe>(this);
}

QString TOrtaCTe::GetNomeModeloDFe() const {
    // The cast is needed because Configuracoes() is not const: reading a setting may first have to
    // create the branches.
    return dfeConversaoCTe::ModeloCTeToPrefixo(
        const_cast<TOrtaCTe*>(this)->Configuracoes().Geral().ModeloDF());
}

QString TOrtaCTe::GetNameSpaceURI() const {
    return QString::fromLatin1(kNamespaceCTe);
}

QString TOrtaCTe::GerarNomeArqSchema(TModeloCTe modelo, double versao) {
    QString nome;
    switch (modelo) {
    case TModeloCTe::moGTVe:
        nome = QStringLiteral("GTVe");
        break;
    case TModeloCTe::moCTeOS:
        nome = QStringLiteral("cteOS");
        break;
    case TModeloCTe::moCTeSimp:
        nome = QStringLiteral("cteSimp");
        break;
    case TModeloCTe::moCTe:
        nome = QStringLiteral("cte");
        break;
    }
    // The name is joined straight onto PathSchemas(), with no separator added here. Version 4 of a
    // CTeOS gives "cteOS_v4.00.xsd" after that folder.
    return Configuracoes().Arquivos().PathSchemas() + nome + QStringLiteral("_v") +
           ortaga::Decimal<2>::fromDouble(versao).toString() + QStringLiteral(".xsd");
}

QString TOrtaCTe::IdentificaSchemaModal(const QString& xml) {
    // The tag is looked for without its ">" because it may carry attributes. If it is never
    // closed, the rest of the text is searched.
    const qsizetype i = xml.indexOf(QLatin1String("<infModal"));
    if (i < 0)
        return QString();
    const qsizetype f = xml.indexOf(QLatin1String("</infModal>"), i);
    const QString modal = xml.mid(i, f < 0 ? -1 : f - i);
    static const char* const kModais[] = {"rodoOS", "rodo", "aereo", "aquav", "ferrov", "duto", "multimodal"};
    for (const char* m : kModais)
        if (modal.contains(QLatin1Char('<') + QLatin1String(m) + QLatin1Char('>')))
            return QString::fromLatin1(m);
    return QString();
}

QString TOrtaCTe::GerarNomeArqSchemaModal(const QString& xml, double versao) {
    const QString modal = IdentificaSchemaModal(xml);
    // The keys must be the names that IdentificaSchemaModal can return; a modal added there needs
    // its schema name here.
    static const QHash<QString, QString> kArquivos = {
        {QStringLiteral("rodo"), QStringLiteral("cteModalRodoviario")},
        {QStringLiteral("rodoOS"), QStringLiteral("cteModalRodoviarioOS")},
        {QStringLiteral("aereo"), QStringLiteral("cteModalAereo")},
        {QStringLiteral("aquav"), QStringLiteral("cteModalAquaviario")},
        {QStringLiteral("ferrov"), QStringLiteral("cteModalFerroviario")},
        {QStringLiteral("duto"), QStringLiteral("cteModalDutoviario")},
        {QStringLiteral("multimodal"), QStringLiteral("cteMultiModal")},
    };
    // An unrecognised or absent modal gives an empty path rather than a name made only of folder
    // and version.
    if (!kArquivos.contains(modal))
        return QString();
    return Configuracoes().Arquivos().PathSchemas() + kArquivos.value(modal) + QStringLiteral("_v") +
           ortaga::Decimal<2>::fromDouble(versao).toString() + QStringLiteral(".xsd");
}

} // namespace ortaga::fiscal::cte
