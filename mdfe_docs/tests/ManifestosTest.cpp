/*
 * Runs the Manifestos service on the fixture's database and checks numbering, saving, the route
 * and insurers, the list filters and the list of manifests not yet closed. Tests write through the
 * service or, when they need a state it would not produce by itself, with plain INSERT and UPDATE.
 * Results are read back through the service and also with SQL, which shows what was really stored.
 * The expected numbers count from 1, so each test relies on starting without manifests.
 */
#include "MDFeBanco.h"

using namespace mdfeteste;

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class ManifestosTest : public MDFeBancoTest {};

TEST_F(ManifestosTest, NumbersStartAtOneAndFollowTheSeriesAndCompany) {
    Manifestos servico(conexao(), contexto->sessao());
    Manifesto primeiro = servico.novo(1, QDate(2026, 12, 17));
    EXPECT_EQ(primeiro.numero, 1);
    EXPECT_EQ(primeiro.situacao, situacao::Aberto);
    EXPECT_EQ(primeiro.unidadeCarga, QStringLiteral("1"));
    EXPECT_EQ(primeiro.tipoCarga, 4);
    EXPECT_EQ(primeiro.tipoMdfe, QStringLiteral("NFE"));
    EXPECT_EQ(primeiro.tipo, QStringLiteral("NENHUM"));
    // Lower case on purpose: the save has to store RJ, as the query below checks.
    primeiro.ufFim = QStringLiteral("rj");
    ASSERT_TRUE(servico.gravar(primeiro).gravado);
    // The test set no municipality, and the column still gets '0'.
    EXPECT_EQ(escalar("SELECT ID_MUNICIPIO FROM MDFE_MASTER WHERE CODIGO = :C", {{":C", primeiro.codigo}}),
              QStringLiteral("0"));
    EXPECT_EQ(escalar("SELECT UF_FIM FROM MDFE_MASTER WHERE CODIGO = :C", {{":C", primeiro.codigo}}),
              QStringLiteral("RJ"));

    // The first manifest is saved by now, so the next number is 2. This second one is never saved.
    Manifesto segundo = servico.novo(1, QDate(2026, 12, 17));
    EXPECT_EQ(segundo.numero, 2);
    EXPECT_NE(segundo.codigo, primeiro.codigo);
    EXPECT_EQ(servico.novo(2, QDate(2026, 12, 17)).numero, 1) << "another series starts again";
    // Numbering goes on from the highest number stored, not from a count of rows: with 41 in the
    // table the next is 42, although there is only one manifest.
    exec("UPDATE MDFE_MASTER SET NUMERO_MDFE = 41 WHERE CODIGO = :C", {{":C", primeiro.codigo}});
    EXPECT_EQ(servico.proximoNumero(1, 1, 0), 42);
    EXPECT_EQ(servico.proximoNumero(1, 2, 0), 1) << "another company";
}

TEST_F(ManifestosTest, ASecondScreenOfTheSameNumberSavesWithTheNextOne) {
    Manifestos servico(conexao(), contexto->sessao());
    Manifesto a = servico.novo(1, QDate::currentDate());
    Manifesto b =
        servico.novo(1, QDate::currentDate()); // a second screen of this terminal, before the first saved
    // The code is changed so that the second save writes a row of its own instead of the row of a.
    b.codigo = a.codigo + 1;                   // which reserved a key of its own
    // The rest of the test means nothing unless both screens show the same number, so it stops
    // here if they differ.
    ASSERT_EQ(a.numero, b.numero);
    a.ufFim = b.ufFim = QStringLiteral("RJ");
    ASSERT_TRUE(servico.gravar(a).gravado);
    // gravar changes the object it is given: b goes in with number 1 and comes out with 2, and the
    // message names both numbers.
    const Gravacao g = servico.gravar(b);
    EXPECT_TRUE(g.gravado);
    EXPECT_EQ(b.numero, a.numero + 1);
    EXPECT_EQ(g.mensagem, QStringLiteral("O número 1 já foi usado em outro MDFe desta série: este MDFe foi "
                                         "gravado com o número 2."));
    EXPECT_EQ(escalar("SELECT COUNT(DISTINCT NUMERO_MDFE) FROM MDFE_MASTER"), 2);

    // Only the series of the company holds the number.
    Manifesto c = servico.novo(2, QDate::currentDate());
    // Number 1 is taken in series 1 but free in series 2, so this save keeps it and has nothing to
    // report.
    c.ufFim = QStringLiteral("RJ");
    EXPECT_EQ(c.numero, 1);
    EXPECT_EQ(servico.gravar(c).mensagem, QString());
    EXPECT_EQ(c.numero, 1);
}

TEST_F(ManifestosTest, SaveChecksComeInOrderAndTheRowIsWrittenAnyway) {
    Manifestos servico(conexao(), contexto->sessao());
    Manifesto m = servico.novo(1, QDate::currentDate());
    m.ufFim = QStringLiteral("RJ");
    ASSERT_TRUE(servico.gravar(m).gravado);
    // gravar accepts the incomplete manifest; verificar then reads it by its code and returns the
    // first thing that is missing.
    EXPECT_EQ(servico.verificar(m.codigo), QStringLiteral("Informe os itens da NF-e"));
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM MDFE_MASTER WHERE CODIGO = :C", {{":C", m.codigo}}), 1);

    // The missing items are reported before any other field, so a document is needed to reach the
    // checks below.
    documento(servico, m.codigo, chaveNFe(1), 50, "10.00");
    // Read again because documento changed the stored totals, and the saves below should start
    // from the row as it is now.
    m = *servico.ler(m.codigo);
    // The steps add up: each fills one field of the same manifest, and the message expected is
    // about the next field still missing. The first step changes nothing, and the empty text of
    // the last one means nothing is missing.
    const struct {
        std::function<void(Manifesto&)> preencher;
        const char* mensagem;
    } passos[] = {
        {[](Manifesto&) {}, "Informe a Placa"},
        {[](Manifesto& x) { x.placa = QStringLiteral("ABC1D23"); }, "Informe a UF de Origem!"},
        {[](Manifesto& x) { x.ufInicio = QStringLiteral("sp"); }, "Informe o Produto Predominante"},
        {[](Manifesto& x) { x.produto = QStringLiteral("DIVERSOS"); }, ""},
    };
    for (const auto& p : passos) {
        p.preencher(m);
        // The save has to come before the check, because verificar gets only the code and sees
        // what is stored.
        ASSERT_TRUE(servico.gravar(m).gravado);
        EXPECT_EQ(servico.verificar(m.codigo), QString::fromUtf8(p.mensagem));
    }
    EXPECT_EQ(servico.ler(m.codigo)->ufInicio, QStringLiteral("SP"));
    // The required unit is said in words.
    m.unidadeCarga.clear();
    // Unlike the messages above, this one comes from gravar itself and not from verificar.
    EXPECT_EQ(servico.gravar(m).mensagem, QStringLiteral("Informe a Unidade de Carga"));
}

TEST_F(ManifestosTest, RouteInsurersAndEndorsements) {
    Manifestos servico(conexao(), contexto->sessao());
    Manifesto m = manifestoPronto(servico);
    EXPECT_TRUE(servico.adicionarPercurso(m.codigo, QStringLiteral("mg")));
    // A blank state is turned down with false and adds no row, which is why two states are
    // expected below.
    EXPECT_FALSE(servico.adicionarPercurso(m.codigo, QStringLiteral("  ")));
    EXPECT_TRUE(servico.adicionarPercurso(m.codigo, QStringLiteral("pr")));
    const QList<PercursoManifesto> p = servico.percurso(m.codigo);
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(p[0].uf, QStringLiteral("MG"));
    EXPECT_EQ(p[1].uf, QStringLiteral("PR"));
    // Text too long for a state raises an error, while blank text only returns false.
    EXPECT_THROW(servico.adicionarPercurso(m.codigo, QStringLiteral("MGX")), Erro);

    // The document comes before the insurer, whose insured value is left unset and is expected to
    // be the manifest's total, 1500.50.
    documento(servico, m.codigo, chaveNFe(1), 50, "1500.50");
    Seguradora s;
    s.manifesto = m.codigo;
    s.nome = QStringLiteral("SEGURADORA X");
    servico.gravarSeguradora(s);
    // value(0) gives a default insurer when the list is empty, so a missing row fails the
    // comparison instead of reading past the end.
    EXPECT_EQ(servico.seguradoras(m.codigo).value(0).valorSegurado,
              *Currency::parse(QStringLiteral("1500.50")));
    // The endorsement hangs on the code that s holds after gravarSeguradora.
    EXPECT_TRUE(servico.adicionarAverbacao(s.codigo, QStringLiteral("AV1")));
    EXPECT_FALSE(servico.adicionarAverbacao(s.codigo, QString()));
    EXPECT_EQ(servico.averbacoes(s.codigo).size(), 1);
    // Deleting the insurer has to delete its endorsement AV1 too.
    servico.excluirSeguradora(s.codigo);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM MDFE_AVERBACAO"), 0) << "no endorsement is left without insurer";
}

TEST_F(ManifestosTest, ListFiltersAreBoundAndFollowTheColumn) {
    Manifestos servico(conexao(), contexto->sessao());
    const QDate hoje = QDate::currentDate();
    // Writes the row directly, since the test needs chosen keys, protocols, states and dates.
    // Without the last two arguments the row belongs to company 1 and is dated today.
    auto linha = [&](int codigo, int numero, const char* chave, const char* protocolo, const char* valor,
                     const char* sit, int empresa = 1, QDate data = QDate()) {
        exec("INSERT INTO MDFE_MASTER (CODIGO, FK_EMPRESA, NUMERO_MDFE, SERIE, DATA, SITUACAO, "
             "FK_TRANSPORTADOR, "
             "ID_MUNICIPIO, UF_FIM, UNIDADE_CARGA, QTD_CTE, VALOR_CARGA, CHAVE, PROTOCOLO) VALUES (:C, :E, "
             ":N, 1, "
             ":D, :S, 7, '0', 'RJ', '1', 1, :V, :K, :P)",
             {{":C", codigo},
              {":E", empresa},
              {":N", numero},
              {":D", data.isValid() ? data : hoje},
              {":S", QLatin1String(sit)},
              {":V", QLatin1String(valor)},
              {":K", QLatin1String(chave)},
              {":P", QLatin1String(protocolo)}});
    };
    // Rows 10 and 11 pass the basic filter. Each of the others fails one condition: 12 has state
    // A, 13 belongs to company 2 and 14 is two months old.
    linha(1, 10, "35261211222333000181580010000000101000001234", "935260000000010", "1500.50", "T");
    linha(2, 11, "35261211222333000181580010000000111000005678", "935260000000011", "1500.49", "T");
    linha(3, 12, "35261211222333000181580010000000121000009123", "935260000000012", "99.00", "A");
    linha(4, 13, "35261211222333000181580010000000131000001235", "935260000000013", "5000.00", "T", 2);
    linha(5, 14, "35261211222333000181580010000000141000001236", "935260000000014", "5000.00", "T", 1,
          hoje.addMonths(-2));

    // The state is left at its default, which lists the rows of state T.
    FiltroManifestos f;
    f.empresa = 1;
    f.inicio = hoje.addDays(-1);
    f.fim = hoje;
    auto numeros = [&](const FiltroManifestos& filtro) {
        QList<int> r;
        for (const LinhaManifesto& l : servico.lista(filtro))
            r << l.numero;
        return r;
    };
    EXPECT_EQ(numeros(f), (QList<int>{10, 11})) << "company, period and the tab's state";
    f.descendente = true;
    EXPECT_EQ(numeros(f), (QList<int>{11, 10}));
    f.descendente = false;

    // Column 0 looks for the number, 2 for the key, 3 for the protocol and 4 for the value. A key
    // is matched from its start, and inside it only with porParte: 1000005678 ends the key of 11.
    // A value is a lower limit and sorts by value: 1.500,49 gives 11 (1500.49) and then 10
    // (1500.50), and abc sets no limit. Quotes in the text are searched for as they stand, so
    // those cases find nothing.
    const struct {
        int coluna;
        const char* texto;
        bool porParte;
        QList<int> esperado;
    } casos[] = {
        {0, "11", false, {11}},
        {0, "", false, {10, 11}},
        {2, "3526121122233300018158001000000010", false, {10}},
        {2, "1000005678", false, {}},
        {2, "1000005678", true, {11}},
        {3, "935260000000011", false, {11}},
        {4, "1500,50", false, {10}},
        {4, "1.500,49", false, {11, 10}},
        {4, "abc", false, {11, 10}},
        {2, "1' OR '1'='1", true, {}},
        {3, "%' OR SITUACAO <> '", false, {}},
    };
    for (const auto& c : casos) {
        // All three fields are set for each case, so nothing is carried over from the one before.
        f.coluna = c.coluna;
        f.texto = QString::fromUtf8(c.texto);
        f.porParte = c.porParte;
        EXPECT_EQ(numeros(f), c.esperado) << c.coluna << " " << c.texto;
    }
    f.coluna = 0;
    f.texto.clear();
    // With the state changed, the one row of state A appears and the T rows go.
    f.situacao = situacao::Aberto;
    EXPECT_EQ(numeros(f), (QList<int>{12}));
}

TEST_F(ManifestosTest, NotClosedListKeepsItsRowsAndOtherCompaniesRows) {
    Manifestos servico(conexao(), contexto->sessao());
    // A row of company 2 that must survive the replacement of company 1's list.
    exec("INSERT INTO MDFE_ENCERRAR (CHAVE, PROTOCOLO, FK_EMPRESA) VALUES ('OUTRA', '1', 2)");
    servico.substituirNaoEncerrados(
        1, {{QStringLiteral("K1"), QStringLiteral("P1")}, {QStringLiteral("K2"), QStringLiteral("P2")}});
    ASSERT_EQ(servico.naoEncerrados(1).size(), 2);
    EXPECT_EQ(servico.naoEncerrados(2).size(), 1) << "the query of one company leaves the others' rows";
    // A row written without a state is still not closed.
    exec("INSERT INTO MDFE_ENCERRAR (CHAVE, PROTOCOLO, FK_EMPRESA, SITUACAO) VALUES ('K3', 'P3', 1, NULL)");
    EXPECT_EQ(servico.naoEncerrados(1).size(), 3);

    Manifesto m = manifestoPronto(servico);
    // marcarEncerrado finds the manifest by its key, so the saved manifest is given K2, one of the
    // keys in the list.
    exec("UPDATE MDFE_MASTER SET CHAVE = 'K2', SITUACAO = 'T' WHERE CODIGO = :C", {{":C", m.codigo}});
    servico.marcarEncerrado(QStringLiteral("K2"), QString());
    EXPECT_EQ(servico.ler(m.codigo)->situacao, situacao::Encerrado);
    // K2 has left the list, while K1 and the row without a state remain.
    const QList<NaoEncerrado> l = servico.naoEncerrados(1);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].chave, QStringLiteral("K1"));
    EXPECT_EQ(l[1].chave, QStringLiteral("K3"));
    servico.marcarEncerrado(QStringLiteral("K1"), QString()); // issued elsewhere: no manifest row changes
    // The one closed manifest is still the one of K2.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM MDFE_MASTER WHERE SITUACAO = 'E'"), 1);

    // An empty answer is a valid one: it clears the company's list, K3 included.
    servico.substituirNaoEncerrados(1, {});
    EXPECT_TRUE(servico.naoEncerrados(1).isEmpty());
}

} // namespace
