/*
 * Checks the import of NF-e and CT-e documents into a stored manifest, both by number with doBanco
 * and from XML files with doXml. The fixture adds a customer and three notes to the test database,
 * and each test then creates a manifest, imports into it by its code and reads the result back
 * through Manifestos. Both import calls report success or a refusal text in an Importacao. The
 * recipients and issued CT-e come from the shared cadastros object, whose counter of inserted
 * recipients the tests also check. Later steps in a test build on what earlier ones stored, so
 * their order matters.
 */
#include "ImportacaoMDFe.h"
#include "MDFeBanco.h"

using namespace mdfeteste;

namespace {

// The macro has to be a string literal, because it is joined to "/data/" at compile time. An empty
// name gives the folder itself, which one refusal case uses as a path that is not a file.
QString arquivo(const char* nome) {
    return QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/data/") + QLatin1String(nome);
}

class ImportacaoMDFeTest : public MDFeBancoTest {
protected:
    void SetUp() override {
        MDFeBancoTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function. Without this check
        // the inserts below would run against a database that may not be ready.
        if (HasFatalFailure())
            return;
        exec(
            "INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO, "
            "CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO) VALUES (9, 1, "
            "'J', "
            "'55.666.777/0001-81', '', 'ATACADO RIO LTDA', 'ATACADO', 'RUA B', '2', 'CENTRO', 3304557, "
            "'RIO DE JANEIRO', 'RJ', '20040030', 'S', 'N', 'N', 'N', 'N', 'N', 'S', CURRENT_DATE)");
        // Situation "2" is accepted by the import, while "1" makes note 503 the one refused as not
        // transmitted. The two accepted notes have different totals and weights, so a sum can be
        // told from a copy of either.
        nota(1, 501, "2", "1000.00", "50.000");
        nota(2, 502, "2", "250.25", "10.500");
        nota(3, 503, "1", "10.00", "1.000");
    }
    // Series and company are fixed at 1, the customer at 9 and the carrier at 7. The key is
    // derived from the number, so a test can rebuild it with chaveNFe(numero) instead of reading
    // it back.
    void nota(int codigo, int numero, const char* situacao, const char* total, const char* peso) {
        exec("INSERT INTO NFE_MASTER (CODIGO, FKEMPRESA, SERIE, NUMERO, SITUACAO, CHAVE, ID_CLIENTE, "
             "ID_TRANSPORTADOR, TOTAL, PESOL) VALUES (:C, 1, '1', :N, :S, :K, 9, 7, :T, :P)",
             {{":C", codigo},
              {":N", numero},
              {":S", QLatin1String(situacao)},
              {":K", chaveNFe(numero)},
              {":T", QLatin1String(total)},
              {":P", QLatin1String(peso)}});
    }
};

TEST_F(ImportacaoMDFeTest, NotesFromTheDatabaseFillRouteRecipientAndTotals) {
    Manifestos servico(conexao(), contexto->sessao());
    const Manifesto m = manifestoPronto(servico);
    ImportacaoMDFe imp(conexao(), contexto->sessao(), &cadastros);
    ASSERT_TRUE(imp.doBanco(m.codigo, TipoDocumento::NFe, 1, 501).importado);
    ASSERT_TRUE(imp.doBanco(m.codigo, TipoDocumento::NFe, 1, 502).importado);
    EXPECT_EQ(cadastros.inseridos, 1) << "the customer becomes one recipient, reused by the second note";
    const Destinatario dest = *cadastros.destinatarioPorCnpj(QStringLiteral("55.666.777/0001-81"));
    EXPECT_EQ(dest.nome, QStringLiteral("ATACADO RIO LTDA"));
    EXPECT_EQ(dest.idCidade, 3304557);

    // Read again from the database, since the imports change the stored manifest and m still holds
    // the values from before them.
    const Manifesto depois = *servico.ler(m.codigo);
    EXPECT_EQ(depois.transportador, 7);
    EXPECT_EQ(depois.ufInicio, QStringLiteral("SP"));
    EXPECT_EQ(depois.ufFim, QStringLiteral("RJ"));
    EXPECT_EQ(depois.origem, 3550308);
    EXPECT_EQ(depois.destino, 3304557);
    EXPECT_EQ(depois.tipoMdfe, QStringLiteral("NFE"));
    EXPECT_EQ(depois.unidadeCarga, QStringLiteral("1"));
    EXPECT_EQ(depois.qtdDocumentos, 2);
    // 1000.00 + 250.25 for the value and, below, 50.000 + 10.500 for the weight: the totals add up
    // over the notes.
    EXPECT_EQ(depois.valorCarga, *Currency::parse(QStringLiteral("1250.25")));
    EXPECT_EQ(depois.qtdCarga, *Currency::parse(QStringLiteral("60.5")));
    EXPECT_EQ(depois.cargaPropria, QStringLiteral("N")) << "a note leaves it as it was";
    const QList<DocumentoManifesto> docs = servico.documentos(m.codigo);
    ASSERT_EQ(docs.size(), 2);
    EXPECT_EQ(docs[0].chave, chaveNFe(501));
    EXPECT_EQ(docs[0].numero, 501);
    EXPECT_EQ(docs[0].destinatario, dest.codigo);
    EXPECT_EQ(docs[0].usuario, 1);
}

TEST_F(ImportacaoMDFeTest, RefusalsChangeNothing) {
    Manifestos servico(conexao(), contexto->sessao());
    const Manifesto m = manifestoPronto(servico);
    ImportacaoMDFe imp(conexao(), contexto->sessao(), &cadastros);
    // One accepted note gives the manifest a type and a key, which the duplicate and mixed-type
    // cases need. It is also the state that has to be unchanged at the end.
    ASSERT_TRUE(imp.doBanco(m.codigo, TipoDocumento::NFe, 1, 501).importado);
    // The lambdas capture by reference and run only in the loop below, one after another on the
    // same manifest. A missing file has a different text for each type: "Arquivo Inválido!" for
    // NF-e and "Arquivo não encontrado!" for CT-e. Note 502 exists, but asking for it with 2 as
    // the third argument does not find it.
    const struct {
        std::function<Importacao()> importar;
        const char* mensagem;
    } casos[] = {
        {[&] { return imp.doBanco(m.codigo, TipoDocumento::NFe, 1, 501); },
         "Este documento já foi importado neste MDFe!"},
        {[&] { return imp.doBanco(m.codigo, TipoDocumento::NFe, 1, 999); }, "Nota não foi encontrada!"},
        {[&] { return imp.doBanco(m.codigo, TipoDocumento::NFe, 2, 502); }, "Nota não foi encontrada!"},
        {[&] { return imp.doBanco(m.codigo, TipoDocumento::NFe, 1, 503); }, "Nota não foi transmitida!"},
        {[&] { return imp.doBanco(m.codigo, TipoDocumento::CTe, 1, 77); },
         "CTe não foi encontrada ou não foi transmitido!"},
        {[&] { return imp.doXml(m.codigo, TipoDocumento::NFe, arquivo("nao-existe.xml")); },
         "Arquivo Inválido!"},
        {[&] { return imp.doXml(m.codigo, TipoDocumento::CTe, arquivo("nao-existe.xml")); },
         "Arquivo não encontrado!"},
        {[&] { return imp.doXml(m.codigo, TipoDocumento::NFe, arquivo("nfe-sem-protocolo.xml")); },
         "Nota não foi transmitida!"},
        {[&] { return imp.doXml(m.codigo, TipoDocumento::NFe, arquivo("")); }, "Arquivo Inválido!"},
        // A manifest of NF-e takes no CT-e, from a file or from the program.
        {[&] { return imp.doXml(m.codigo, TipoDocumento::CTe, arquivo("cte-autorizado.xml")); },
         "Este MDF-e já tem documentos do tipo NF-e: NF-e e CT-e não podem ir no mesmo MDF-e!"},
    };
    for (const auto& c : casos) {
        const Importacao r = c.importar();
        EXPECT_FALSE(r.importado) << c.mensagem;
        EXPECT_EQ(r.mensagem, QString::fromUtf8(c.mensagem));
    }
    // A file that does not read says why: cut short (at which byte), nested too deep, in UTF-16.
    QFile inteiro(arquivo("nfe-sem-protocolo.xml"));
    ASSERT_TRUE(inteiro.open(QIODevice::ReadOnly));
    // This local hides the fixture's nota() for the rest of the test.
    const QByteArray nota = inteiro.readAll();
    const QString cortado = pastaPrograma() + "/cortado.xml";
    const QString fundo = pastaPrograma() + "/fundo.xml";
    const QString utf16 = pastaPrograma() + "/utf16.xml";
    // ASSERT inside a lambda leaves only the lambda, so a failed open is reported and the test
    // goes on. The file is closed when f goes out of scope, which puts the bytes on disk before
    // the import reads them.
    const auto gravar = [](const QString& caminho, const QByteArray& bytes) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    gravar(cortado, nota.left(nota.size() / 2).replace('\n', ' '));
    // The tags are never closed either, but the depth limit must be reported, not the missing
    // ends.
    gravar(fundo, QByteArray("<a>").repeated(100000));
    // FF FE is the little-endian UTF-16 mark. Each ASCII character is then followed by a zero
    // byte, so "<" becomes 3C 00; this simple widening works only for ASCII text.
    QByteArray texto16("\xFF\xFE", 2);
    for (const char ch : QByteArray("<NFe/>"))
        texto16.append(ch).append('\0');
    gravar(utf16, texto16);
    const struct {
        QString caminho;
        QString motivo;
    } ilegiveis[] = {
        {cortado,
         QStringLiteral("documento incompleto: marca não fechada (linha 1); o arquivo acaba no byte %1")
             .arg(nota.size() / 2)},
        {fundo, "elementos aninhados demais (linha 1)"},
        {utf16, "codificação não aceita: o arquivo está em UTF-16 (documentos fiscais são em UTF-8)"},
    };
    for (const auto& c : ilegiveis)
        for (const TipoDocumento tipo : {TipoDocumento::NFe, TipoDocumento::CTe}) {
            // The loader itself refuses a text that is not UTF-8, with its own words.
            QString dito;
            // The refusal may come back as a message or be thrown as Erro. Both end up in dito, so
            // the check below does not depend on which way was taken.
            try {
                dito = imp.doXml(m.codigo, tipo, c.caminho).mensagem;
            } catch (const ortaga::Erro& e) {
                dito = e.mensagem();
            }
            // The cut and the nested file must give the full text, including the reason. For the
            // UTF-16 file a message that mentions UTF-8 is enough.
            EXPECT_TRUE(dito == "Arquivo Inválido!\r\nErro ao ler o XML: " + c.motivo ||
                        (c.caminho == utf16 && dito.contains("UTF-8")))
                << dito.toStdString();
        }
    // A document type declaration with an outside entity is refused by the reader.
    EXPECT_ANY_THROW({
        const Importacao r = imp.doXml(m.codigo, TipoDocumento::NFe, arquivo("nfe-doctype.xml"));
        if (!r.importado)
            throw Erro(r.mensagem);
    });
    // A CT-e not authorised is refused too.
    cadastros.ctes << CTeEmitido{chaveNFe(77),
                                 77,
                                 7,
                                 50,
                                 QStringLiteral("SP"),
                                 QStringLiteral("RJ"),
                                 3550308,
                                 3304557,
                                 Currency::fromInt(10),
                                 Currency::fromInt(1),
                                 false};
    // CT-e 77 is now in the register with its last field false, and the text is the same as for
    // one that is not there. The manifest already holds an NF-e, yet this message comes and not
    // the one about mixed types.
    EXPECT_EQ(imp.doBanco(m.codigo, TipoDocumento::CTe, 1, 77).mensagem,
              QStringLiteral("CTe não foi encontrada ou não foi transmitido!"));
    // After all the refusals there is still one document, one in the stored count and one
    // recipient inserted, all from note 501.
    EXPECT_EQ(servico.documentos(m.codigo).size(), 1);
    EXPECT_EQ(servico.ler(m.codigo)->qtdDocumentos, 1);
    EXPECT_EQ(cadastros.inseridos, 1);

    // Without the CT-e registers nothing is imported.
    ImportacaoMDFe sem(conexao(), contexto->sessao(), nullptr);
    // Note 502 is imported without trouble in the first test, so the null register is what makes
    // this call fail.
    EXPECT_FALSE(sem.doBanco(m.codigo, TipoDocumento::NFe, 1, 502).importado);
}

TEST_F(ImportacaoMDFeTest, AuthorisedXmlFilesAndCTeOfTheProgram) {
    Manifestos servico(conexao(), contexto->sessao());
    Manifesto m = manifestoPronto(servico);
    ImportacaoMDFe imp(conexao(), contexto->sessao(), &cadastros);

    const Importacao nfe = imp.doXml(m.codigo, TipoDocumento::NFe, arquivo("nfe-autorizada.xml"));
    ASSERT_TRUE(nfe.importado) << nfe.mensagem.toStdString();
    const Destinatario campinas = *cadastros.destinatarioPorCnpj(QStringLiteral("22.333.444/0001-81"));
    EXPECT_EQ(campinas.cidade, QStringLiteral("CAMPINAS"));
    EXPECT_EQ(campinas.cep, QStringLiteral("13010000"));
    Manifesto depois = *servico.ler(m.codigo);
    EXPECT_EQ(depois.transportador, 7) << "the chosen carrier stays";
    EXPECT_EQ(depois.motorista, 3) << "and its driver";
    EXPECT_EQ(depois.tipoMdfe, QStringLiteral("NFE"));
    // The document goes to Campinas (3509502), but the manifest already had a destination, so
    // neither the city nor the state is replaced.
    EXPECT_EQ(depois.destino, 3304557) << "the chosen final destination stays";
    EXPECT_EQ(depois.ufFim, QStringLiteral("RJ"));
    EXPECT_EQ(depois.valorCarga, *Currency::parse(QStringLiteral("1500.50")));
    EXPECT_EQ(depois.qtdCarga, *Currency::parse(QStringLiteral("12.5")));
    EXPECT_EQ(servico.documentos(m.codigo).value(0).chave,
              QStringLiteral("35261212345678000195550010000012341000012340"));
    EXPECT_EQ(imp.doXml(m.codigo, TipoDocumento::NFe, arquivo("nfe-autorizada.xml")).mensagem,
              QStringLiteral("Este documento já foi importado neste MDFe!"));

    // A manifest without carrier or destination takes them from the document.
    Manifesto vazio = servico.novo(1, QDate::currentDate());
    vazio.tipoMdfe = QStringLiteral("NFE");
    // A final state without a destination city does not count as a choice: the import below
    // replaces MG with SP along with filling in the city.
    vazio.ufFim = QStringLiteral("MG");
    // The import works on the stored manifest found by its code, so it has to be saved first.
    ASSERT_TRUE(servico.gravar(vazio).gravado);
    // Forgets the recipient registered by the first import, so this one has to register it again.
    // The same file is accepted here because the duplicate check looks at one manifest, not at all
    // of them.
    cadastros.destinos.clear();
    ASSERT_TRUE(imp.doXml(vazio.codigo, TipoDocumento::NFe, arquivo("nfe-autorizada.xml")).importado);
    depois = *servico.ler(vazio.codigo);
    EXPECT_EQ(depois.destino, 3509502);
    EXPECT_EQ(depois.ufFim, QStringLiteral("SP"));

    // A CT-e file brings its cargo value and weight.
    Manifesto c = manifestoPronto(servico, QStringLiteral("CTE"));
    const Importacao cte = imp.doXml(c.codigo, TipoDocumento::CTe, arquivo("cte-autorizado.xml"));
    ASSERT_TRUE(cte.importado) << cte.mensagem.toStdString();
    EXPECT_TRUE(cadastros.destinatarioPorCnpj(QStringLiteral("123.456.789-09")).has_value())
        << "an 11-digit recipient is looked up with the CPF punctuation";
    depois = *servico.ler(c.codigo);
    EXPECT_EQ(depois.tipoMdfe, QStringLiteral("CTE"));
    EXPECT_EQ(depois.qtdDocumentos, 1);
    EXPECT_EQ(depois.valorCarga, *Currency::parse(QStringLiteral("25000.00")));
    EXPECT_EQ(depois.qtdCarga, *Currency::parse(QStringLiteral("1520.5")));
    EXPECT_EQ(servico.documentos(c.codigo).value(0).valor, *Currency::parse(QStringLiteral("25000.00")));
    // The mirror of the refusal in the previous test: here the CT-e came first and the NF-e is
    // turned away.
    EXPECT_EQ(imp.doXml(c.codigo, TipoDocumento::NFe, arquivo("nfe-autorizada.xml")).mensagem,
              QStringLiteral("Este MDF-e já tem documentos do tipo CT-e: NF-e e CT-e não podem ir no mesmo "
                             "MDF-e!"));

    // The final true is what sets this CT-e apart from the refused number 77. Its end state is PR,
    // while the manifest must keep RJ.
    cadastros.ctes << CTeEmitido{chaveNFe(88),
                                 88,
                                 7,
                                 50,
                                 QStringLiteral("SP"),
                                 QStringLiteral("PR"),
                                 3550308,
                                 4106902,
                                 Currency::fromInt(900),
                                 Currency::fromInt(40),
                                 true};
    ASSERT_TRUE(imp.doBanco(c.codigo, TipoDocumento::CTe, 1, 88).importado);
    depois = *servico.ler(c.codigo);
    // Importing a CT-e from the program sets this to "S", whereas a note left it at "N".
    EXPECT_EQ(depois.cargaPropria, QStringLiteral("S"));
    EXPECT_EQ(depois.ufFim, QStringLiteral("RJ"));
    EXPECT_EQ(depois.qtdDocumentos, 2);
    // 25000.00 from the file plus 900 from the program, and below 1520.5 + 40 for the weight, so
    // both sources add to the same totals.
    EXPECT_EQ(depois.valorCarga, *Currency::parse(QStringLiteral("25900.00")));
    EXPECT_EQ(depois.qtdCarga, *Currency::parse(QStringLiteral("1560.5")));

    // Ten digits fit neither a CPF (11) nor a CNPJ (14), so the result is empty instead of a
    // half-punctuated number. QString equality treats null and empty alike, so either would pass.
    EXPECT_EQ(formatarCnpjCpf(QStringLiteral("1234567890")), QString());
    EXPECT_EQ(formatarCnpjCpf(QStringLiteral("11222333000181")), QStringLiteral("11.222.333/0001-81"));
}

} // namespace
