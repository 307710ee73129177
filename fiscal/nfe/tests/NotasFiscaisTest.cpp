/*
 * Checks the list of notes a component holds: how texts and files fill it, how its notes are
 * named, saved and validated, and how the authority's protocols are matched to them. The tests
 * share the fixture's component nfe, its list notas() and the folder pasta, where the files they
 * write go. Loading adds to the list, so a test that needs a fresh start calls Clear() first.
 * Failures are compared as text through mensagem(), which gives "<sem exceção>" when nothing was
 * raised.
 */
#include "NFeTeste.h"

using namespace ortaga::fiscal;
using namespace ortaga::fiscal::nfe;

using namespace nfeteste;

namespace {

// Saving puts this before the text a note holds, while loading does not keep it, so the expected
// file bytes below are this plus the held text.
const QString kDeclaracao = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

class NotasFiscais : public ComponenteTeste {};

} // namespace

TEST_F(NotasFiscais, TextWithTwoDocumentsGivesTwoNotesInOrder) {
    // The blanks and line breaks around the two documents belong to neither: each XMLOriginal
    // below is compared with the bare document.
    const QString texto =
        QStringLiteral("  ") + nfe1() + QStringLiteral("\r\n") + nfe2() + QStringLiteral("\n");
    ASSERT_TRUE(notas().LoadFromString(texto));
    ASSERT_EQ(notas().Count(), 2);
    EXPECT_EQ(notas()[0].NumID(), QLatin1String(kChave1));
    EXPECT_EQ(notas()[1].NumID(), chave2());
    EXPECT_EQ(notas()[1].NFe().Ide.nNF, 1235);
    EXPECT_EQ(notas()[0].XMLOriginal(), nfe1());
    EXPECT_EQ(notas()[1].XMLOriginal(), nfe2());
    // A signed text is held as the signed one too.
    EXPECT_EQ(notas()[0].XMLAssinado(), nfe1());
    // A note loaded from a string has no file behind it, and without a protocol it is not
    // confirmed, even though it is signed.
    EXPECT_TRUE(notas()[0].NomeArq().isEmpty());
    EXPECT_FALSE(notas()[0].Confirmada());
}

TEST_F(NotasFiscais, ProcessedDocumentsFillTheirProtocol) {
    const QString proc1 = nfeProc(nfe1(), protocolo());
    QString prot2 = protocolo();
    // Only the key and the status change, so prot2 keeps the protocol number and the other fields
    // of the first.
    prot2.replace(QLatin1String(kChave1), chave2())
        .replace(QLatin1String("<cStat>100</cStat>"), QLatin1String("<cStat>150</cStat>"));
    // This envelope is built with procNFe as third argument where the first uses the default; both
    // must load and be kept whole.
    const QString proc2 = nfeProc(nfe2(), prot2, "procNFe");
    ASSERT_TRUE(notas().LoadFromString(proc1 + proc2));
    ASSERT_EQ(notas().Count(), 2);
    EXPECT_EQ(notas()[0].XMLOriginal(), proc1);
    EXPECT_EQ(notas()[1].XMLOriginal(), proc2);
    // For a processed document the signed text is the whole envelope, not just the note inside it.
    EXPECT_EQ(notas()[0].XMLAssinado(), proc1);
    EXPECT_EQ(notas()[0].NFe().procNFe.nProt, QStringLiteral("135260000000001"));
    EXPECT_EQ(notas()[0].cStat(), 100);
    EXPECT_EQ(notas()[0].Msg(), QStringLiteral("Autorizado o uso da NF-e"));
    EXPECT_TRUE(notas()[0].Confirmada());
    EXPECT_TRUE(notas()[1].Processada()) << "150: authorised out of time";
    // The list accepts the mix of status 100 and status 150 as fully confirmed.
    EXPECT_TRUE(notas().TodasConfirmadas());
}

TEST_F(NotasFiscais, ByteOrderMarkDeclarationAndEmptyText) {
    // The mark is one character here because the text is already decoded; the file test below
    // writes it as three bytes.
    ASSERT_TRUE(notas().LoadFromString(QChar(0xFEFF) + kDeclaracao + QStringLiteral("\n") + nfe1()));
    ASSERT_EQ(notas().Count(), 1);
    // Trimmed because the line break that stood after the declaration may stay with the text.
    EXPECT_EQ(notas()[0].XMLOriginal().trimmed(), nfe1()) << "the declaration is not kept";

    EXPECT_TRUE(notas().LoadFromString(QStringLiteral("<nada/>")))
        << "the documents loaded before still count";
    EXPECT_EQ(notas().Count(), 1);
    notas().Clear();
    // The same text gave true while a note was held. The result tells whether the list has notes
    // after the call, not whether this text brought any.
    EXPECT_FALSE(notas().LoadFromString(QStringLiteral("<nada/>")));
    EXPECT_FALSE(notas().LoadFromString(QString()));
    EXPECT_EQ(notas().Count(), 0);
}

TEST_F(NotasFiscais, HostileOrUnreadableText) {
    const QString doctype = QStringLiteral("<!DOCTYPE NFe [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>") +
                            QString(nfe1()).replace(QLatin1String("LOJA DE TESTE"), QLatin1String("&x;"));
    // The text is refused before a note is added, unlike the unreadable document below, which does
    // leave one behind.
    EXPECT_EQ(mensagem([&] { notas().LoadFromString(doctype); }), OrtaXmlDom::MensagemDoctype());
    EXPECT_EQ(notas().Count(), 0);

    // A document the reader cannot read raises, and stays with what was read.
    const QString semInf = QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><x/></NFe>");
    EXPECT_EQ(mensagem([&] { notas().LoadFromString(nfe1() + semInf); }),
              QStringLiteral("Arquivo xml incorreto."));
    // One note is nfe1 and the other is the one being read when the exception came. A caller that
    // catches it still has the incomplete note in the list until it calls Clear().
    EXPECT_EQ(notas().Count(), 2);
    EXPECT_EQ(notas()[0].NumID(), QLatin1String(kChave1));
}

TEST_F(NotasFiscais, LoadingAFile) {
    const QString arquivo = pasta.path() + QStringLiteral("/entrada/duas.xml");
    gravar(arquivo, "\xEF\xBB\xBF" + kDeclaracao.toUtf8() + (nfe1() + nfe2()).toUtf8());
    notas().LoadFromString(nfe1());
    ASSERT_TRUE(notas().LoadFromFile(arquivo));
    // One note from the string plus two from the file: loading a file adds to the list and does
    // not replace it, so the file's notes are at 1 and 2.
    ASSERT_EQ(notas().Count(), 3);
    EXPECT_TRUE(notas()[0].NomeArq().isEmpty()) << "only the documents of this file remember it";
    EXPECT_EQ(notas()[1].NomeArq(), arquivo);
    EXPECT_EQ(notas()[2].NomeArq(), arquivo);

    // A file in the encoding its declaration names keeps its letters.
    const QString latin = pasta.path() + QStringLiteral("/entrada/latin1.xml");
    // The declaration and the bytes agree: toLatin1() writes each accented letter as the single
    // byte ISO-8859-1 gives it.
    gravar(latin, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" +
                      QString(nfe1())
                          .replace(QLatin1String("LOJA DE TESTE"), QStringLiteral("AÇÚCAR E CAFÉ"))
                          .toLatin1());
    notas().Clear();
    ASSERT_TRUE(notas().LoadFromFile(latin));
    // LTDA comes from the fixture, since only the words before it were replaced.
    EXPECT_EQ(notas()[0].NFe().Emit.xNome, QStringLiteral("AÇÚCAR E CAFÉ LTDA"));

    // Bytes that are not UTF-8 would be replaced silently: the file is refused instead.
    const QString torto = pasta.path() + QStringLiteral("/entrada/torto.xml");
    // In Latin-1 the É is the byte C9, which in UTF-8 opens a two-byte sequence; the space after
    // it cannot continue one, so the bytes are not valid UTF-8.
    gravar(torto, QString(nfe1()).replace(QLatin1String("LOJA DE TESTE"), QStringLiteral("CAFÉ")).toLatin1());
    notas().Clear();
    EXPECT_EQ(mensagem([&] { notas().LoadFromFile(torto); }),
              QStringLiteral("O arquivo %1 não está codificado em UTF-8").arg(torto));
    // The refusal comes before any note is added, so the list stays empty.
    EXPECT_EQ(notas().Count(), 0);
    EXPECT_TRUE(mensagem([&] {
                    notas().LoadFromFile(pasta.path() + QStringLiteral("/nao-existe.xml"));
                }).startsWith(QStringLiteral("Não foi possível abrir o arquivo")));
}

TEST_F(NotasFiscais, FullFileName) {
    notas().LoadFromString(nfe1());
    NotaFiscal& n = notas()[0];
    const QString padrao = QLatin1String(kChave1) + QStringLiteral("-nfe.xml");
    const QString pastaDoc = n.CalcularPathArquivo();
    EXPECT_TRUE(pastaDoc.endsWith(QLatin1Char('/')));
    // Each row holds the name passed, the folder passed and the full path expected. An empty name
    // falls back to the key plus -nfe.xml, and an empty folder to the document folder.
    const struct {
        QString nome;
        QString pasta;
        QString esperado;
    } casos[] = {
        // A name with a folder is taken as it is.
        {QStringLiteral("/outra/pasta/copia.xml"), QStringLiteral("/ignorada"),
         QStringLiteral("/outra/pasta/copia.xml")},
        // A bare name goes into the document folder, or into the folder given (a separator added).
        {QStringLiteral("copia.xml"), QString(), pastaDoc + QStringLiteral("copia.xml")},
        {QStringLiteral("copia.xml"), QStringLiteral("/tmp/exportar"),
         QStringLiteral("/tmp/exportar/copia.xml")},
        {QString(), QStringLiteral("/tmp/exportar/"), QStringLiteral("/tmp/exportar/") + padrao},
        {QString(), QString(), pastaDoc + padrao},
    };
    for (const auto& c : casos)
        EXPECT_EQ(n.CalcularNomeArquivoCompleto(c.nome, c.pasta), c.esperado) << c.nome.toStdString();

    // The default name is built from the key, and a note just added has none, so naming it raises
    // instead of giving a bare "-nfe.xml".
    NotaFiscal& nova = notas().Add();
    EXPECT_EQ(mensagem([&] { nova.CalcularNomeArquivo(); }),
              QStringLiteral("ID Inválido. Impossível Salvar XML"));
}

TEST_F(NotasFiscais, DocumentFolderFollowsIssuerAndEmissionMonth) {
    TArquivosConfNFe& a = nfe.Configuracoes().Arquivos();
    // The two switches add one folder level each, issuer first and month second; EmissaoPathNFe
    // chooses which date gives the month.
    a.SepararPorCNPJ = true;
    a.SetSepararPorMes(true);
    a.EmissaoPathNFe = true;
    notas().LoadFromString(nfe1());
    // Issuer 12345678000195 with an emission in December 2026 gives /12345678000195/202612/ below
    // PathNFe.
    EXPECT_EQ(notas()[0].CalcularPathArquivo(), a.PathNFe + QStringLiteral("/12345678000195/202612/"));
    a.EmissaoPathNFe = false;
    // With EmissaoPathNFe off the month is that of the day of the run, so the expected path is
    // computed and not written out.
    EXPECT_EQ(notas()[0].CalcularPathArquivo(), a.PathNFe + QStringLiteral("/12345678000195/") +
                                                    QDate::currentDate().toString(QStringLiteral("yyyyMM")) +
                                                    QLatin1Char('/'));
}

TEST_F(NotasFiscais, SavingKeepsTheTextAndNamesTheFile) {
    const QString proc = nfeProc(nfe1(), protocolo());
    notas().LoadFromString(proc + nfe2());
    ASSERT_TRUE(notas().GravarXML());
    const QString arq1 = notas()[0].CalcularNomeArquivoCompleto();
    EXPECT_EQ(notas()[0].NomeArq(), arq1);
    // Whole bytes are compared because the signature covers the text: a note written out again
    // with other spacing or attribute order could no longer be verified.
    EXPECT_EQ(lerBytes(arq1), (kDeclaracao + proc).toUtf8());
    EXPECT_EQ(lerBytes(notas()[1].NomeArq()), (kDeclaracao + nfe2()).toUtf8());

    const QString exportar = pasta.path() + QStringLiteral("/exportar/");
    // A path ending in a separator is a folder, where each note gets a file named by its own key.
    // NomeArq then points to this latest copy.
    ASSERT_TRUE(notas().GravarXML(exportar));
    EXPECT_EQ(notas()[1].NomeArq(), exportar + chave2() + QStringLiteral("-nfe.xml"));
    EXPECT_TRUE(QFileInfo::exists(notas()[1].NomeArq()));

    // Two documents under one file name: the second would overwrite the first.
    const QString unico = pasta.path() + QStringLiteral("/unico.xml");
    EXPECT_TRUE(mensagem([&] {
                    notas().GravarXML(unico);
                }).startsWith(QStringLiteral("O arquivo %1 só pode").arg(unico)));
    // The refusal comes before the first write; otherwise the file would hold one of the two
    // notes.
    EXPECT_FALSE(QFileInfo::exists(unico));
    notas().Clear();
    notas().LoadFromString(nfe2());
    // With a single note the same path is accepted and used as the file name, in place of the one
    // made from the key.
    ASSERT_TRUE(notas().GravarXML(unico));
    EXPECT_EQ(notas()[0].NomeArq(), unico);
    EXPECT_EQ(lerBytes(unico), (kDeclaracao + nfe2()).toUtf8());
}

TEST_F(NotasFiscais, SavingStopsAtTheFirstFailureTheLogHookHandled) {
    // A plain file stands where PathNFe needs a folder, so the folder below it cannot be created
    // and the save must fail.
    gravar(pasta.path() + QStringLiteral("/arquivo"), "x");
    nfe.Configuracoes().Arquivos().PathNFe = pasta.path() + QStringLiteral("/arquivo/sub");
    QStringList log;
    nfe.OnGerarLog = [&](const QString& linha, bool& tratado) {
        log << linha;
        // With the failure marked as handled, GravarXML() returns false and no exception reaches
        // the caller.
        tratado = true;
    };
    notas().LoadFromString(nfe1() + nfe2());
    EXPECT_FALSE(notas().GravarXML());
    // The name is set although the save failed, so a filled NomeArq does not prove that the file
    // exists.
    EXPECT_FALSE(notas()[0].NomeArq().isEmpty());
    EXPECT_TRUE(notas()[1].NomeArq().isEmpty()) << "the second document is not tried";
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].startsWith(QLatin1String("ERRO: "))) << log[0].toStdString();
}

TEST_F(NotasFiscais, SchemaValidation) {
    notas().LoadFromString(nfe1());
    EXPECT_EQ(mensagem([&] { notas().Validar(); }), QStringLiteral("<sem exceção>"));

    notas().Clear();
    // The schema requires natOp, so taking it out leaves a well-formed note that fails validation.
    notas().LoadFromString(
        QString(nfe1()).replace(QLatin1String("<natOp>VENDA DE MERCADORIA</natOp>"), QString()));
    // The message starts with the note's number, 1234, and a blank line; the validator's own words
    // come after.
    const QString completo = mensagem([&] { notas()[0].Validar(); });
    EXPECT_TRUE(completo.startsWith(QStringLiteral("Falha na validação dos dados da nota: 1234\r\n\r\n")))
        << completo.toStdString();
    EXPECT_TRUE(completo.contains(QLatin1String("natOp"))) << "the validator's message follows";
    EXPECT_EQ(notas()[0].ErroValidacaoCompleto(), completo);
    // With the switch off the exception carries the heading alone, ending in one line break
    // instead of two.
    nfe.Configuracoes().Geral().ExibirErroSchema = false;
    EXPECT_EQ(mensagem([&] { notas()[0].Validar(); }),
              QStringLiteral("Falha na validação dos dados da nota: 1234\r\n"));
    EXPECT_EQ(notas()[0].ErroValidacao(), QStringLiteral("Falha na validação dos dados da nota: 1234\r\n"));

    // Only a protocol, no document to validate.
    notas().Clear();
    // Turned on again because the text checked below is the detail, which the previous step had
    // switched off.
    nfe.Configuracoes().Geral().ExibirErroSchema = true;
    notas().Add().LerXML(nfeProc(QString(), protocolo()));
    EXPECT_TRUE(
        mensagem([&] { notas()[0].Validar(); }).endsWith(QStringLiteral("\r\nNFe não encontrada no XML")));
}

// ---- The protocol the authority returns for a loaded document

TEST_F(NotasFiscais, AuthorisedProtocolMakesTheProcessedDocumentAndSavesIt) {
    const QString origem = pasta.path() + QStringLiteral("/recebidas/nota.xml");
    gravar(origem, nfe1().toUtf8());
    // The other note is loaded first, so the protocol has to find its note by key: taking the
    // first in the list would fail the check on notas()[1].
    notas().LoadFromString(nfe2());
    notas().LoadFromFile(origem);
    NotaFiscal& n = notas().ReceberProtocolo(protocoloAutorizado(), QStringLiteral("4.00"));
    EXPECT_EQ(&n, &notas()[1]);
    EXPECT_TRUE(n.Confirmada());
    EXPECT_EQ(n.NFe().procNFe.nProt, QStringLiteral("135260000000001"));
    EXPECT_EQ(n.NFe().procNFe.XML_prot, protocolo());
    // The fixture is the complete envelope, so the note and its protocol must be joined exactly as
    // stored there.
    const QString esperado = dados("nfeProc-autorizada.xml");
    EXPECT_EQ(n.XMLOriginal(), esperado);
    EXPECT_EQ(n.XMLAssinado(), esperado);
    // The file it came from and its standard file both hold it now.
    EXPECT_EQ(QString::fromUtf8(lerBytes(origem)), esperado);
    EXPECT_EQ(n.NomeArq(), n.CalcularNomeArquivoCompleto());
    EXPECT_EQ(QString::fromUtf8(lerBytes(n.NomeArq())), esperado);
    EXPECT_FALSE(notas().TodasConfirmadas()) << "the other document has no answer";
    // Each line reads number, status and reason: note 1235 has status 0 and no reason because no
    // protocol reached it.
    EXPECT_EQ(notas().NotasNaoConfirmadas(), QStringLiteral("Nota(s) não confirmadas:\r\n1235->0-\r\n"));
}

TEST_F(NotasFiscais, ProtocolWhoseDigestIsNotTheDocuments) {
    notas().LoadFromString(nfe1());
    TProtDFeCollectionItem p = protocoloAutorizado();
    // The key still matches, so only the digest can show that the protocol belongs to another
    // content.
    p.digVal = QStringLiteral("AAAAAAAAAAAAAAAAAAAAAAAAAAA=");
    EXPECT_EQ(mensagem([&] { notas().ReceberProtocolo(p, QStringLiteral("4.00")); }),
              QStringLiteral("DigestValue do documento %1 não confere.").arg(QLatin1String(kChave1)));
    // The digest is compared before anything is stored: the note keeps its text, gets no protocol
    // number and no file is written.
    EXPECT_FALSE(notas()[0].Confirmada());
    EXPECT_TRUE(notas()[0].NFe().procNFe.nProt.isEmpty());
    EXPECT_EQ(notas()[0].XMLOriginal(), nfe1());
    EXPECT_FALSE(QFileInfo::exists(notas()[0].CalcularNomeArquivoCompleto()));

    // Only a caller that turns the check off takes it.
    nfe.Configuracoes().Geral().ValidarDigest = false;
    notas().ReceberProtocolo(p, QStringLiteral("4.00"));
    EXPECT_TRUE(notas()[0].Confirmada());
}

TEST_F(NotasFiscais, ProtocolOfAKeyNotLoaded) {
    notas().LoadFromString(nfe1());
    const TProtDFeCollectionItem p = protocoloAutorizado(chave2());
    EXPECT_EQ(mensagem([&] { notas().ReceberProtocolo(p, QStringLiteral("4.00")); }),
              QStringLiteral(
                  "O protocolo 135260000000001 recebido é da chave [%1], que não pertence a nenhuma NF-e "
                  "carregada.")
                  .arg(chave2()));
    // The protocol is not given to the one note present just because there is no other; its status
    // stays as it was.
    EXPECT_FALSE(notas()[0].Confirmada());
    EXPECT_FALSE(notas().TodasConfirmadas());
}

TEST_F(NotasFiscais, RejectedDocumentKeepsItsSignedText) {
    notas().LoadFromString(nfe1() + nfe2());
    TProtDFeCollectionItem negado = protocoloAutorizado();
    // A denial is an answer of the authority too: its status is stored in the note, but it does
    // not confirm it, make an envelope or write a file.
    negado.cStat = 302;
    negado.xMotivo = QStringLiteral("Uso Denegado: Irregularidade fiscal do destinatário");
    negado.nProt = QStringLiteral("135260000000002");
    notas().ReceberProtocolo(negado, QStringLiteral("4.00"));
    NotaFiscal& n = notas()[0];
    EXPECT_EQ(n.cStat(), 302);
    EXPECT_FALSE(n.Confirmada());
    EXPECT_EQ(n.XMLOriginal(), nfe1());
    EXPECT_FALSE(QFileInfo::exists(n.CalcularNomeArquivoCompleto()));

    TProtDFeCollectionItem p2 = protocoloAutorizado(chave2());
    // An empty digest leaves nothing to compare, so the protocol is accepted although the check is
    // on. Note 1235 is therefore missing from the list of unconfirmed ones below.
    p2.digVal.clear();
    notas().ReceberProtocolo(p2, QStringLiteral("4.00"));
    EXPECT_FALSE(notas().TodasConfirmadas());
    EXPECT_EQ(notas().NotasNaoConfirmadas(),
              QStringLiteral("Nota(s) não confirmadas:\r\n1234->302-Uso Denegado: Irregularidade fiscal do "
                             "destinatário\r\n"));
}

// Thousands of documents in one text are cut in one pass (each cut used to search the rest of the text
// again for a closing tag that was not there).
TEST_F(NotasFiscais, ManyDocumentsInOneTextAreCutInOnePass) {
    QString texto;
    const int n = 3000;
    // Even positions get nfe1 and odd ones nfe2, so with 3000 documents position 2998 holds nfe1
    // and 2999 holds nfe2.
    for (int i = 0; i < n; ++i)
        texto += i % 2 ? nfe2() : nfe1();
    ASSERT_TRUE(notas().LoadFromString(texto));
    ASSERT_EQ(notas().Count(), n);
    EXPECT_EQ(notas()[n - 2].NumID(), QLatin1String(kChave1));
    EXPECT_EQ(notas()[n - 1].NumID(), chave2());
    EXPECT_EQ(notas()[n - 1].XMLOriginal(), nfe2());

    notas().Clear();
    QString procs;
    // The same document 200 times must give 200 notes: repeated keys are neither merged nor
    // refused on loading.
    for (int i = 0; i < 200; ++i)
        procs += nfeProc(nfe1(), protocolo());
    ASSERT_TRUE(notas().LoadFromString(procs));
    ASSERT_EQ(notas().Count(), 200);
    EXPECT_EQ(notas()[199].NFe().procNFe.nProt, QStringLiteral("135260000000001"));
}

// A file beyond what one document may hold is refused before it is read.
TEST_F(NotasFiscais, FileLargerThanTheDocumentLimitIsRefused) {
    const QString arquivo = pasta.path() + QStringLiteral("/grande.xml");
    {
        // The inner block closes the file before it is loaded, so the size on disk is final by
        // then.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.write(nfe1().toUtf8()) > 0);
        // One byte over the limit is the smallest size that must be refused. The file starts with
        // a good note, so its size is the only reason for refusal.
        ASSERT_TRUE(f.resize(TNFeXmlReader::kTamanhoMaximo + 1)); // sparse: no 20 MB written
    }
    EXPECT_EQ(mensagem([&] { notas().LoadFromFile(arquivo); }),
              arquivo + QStringLiteral(": ") + TNFeXmlReader::MensagemTamanhoMaximo());
    EXPECT_EQ(notas().Count(), 0);
}
