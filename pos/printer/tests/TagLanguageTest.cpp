// The tag language on the ESC/POS dialect: bytes of each tag, alignment and columns, bar codes, QR codes,
// the literal block, unknown tags, and the escaping of outside text.
#include "Auxiliares.h"
#include "EscPosDecoder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ortaga::pos;
using namespace ortaga::device;

namespace {

// One table row: a tag text, the exact bytes it must produce, and the printer settings it runs
// under. The settings have defaults and are filled by position, so a row that changes a later one
// must also spell out those before it; the row for a partial cut without cutting therefore gives
// 48 and 3 first.
struct CasoTag {
    const char* nome;
    const char* texto;
    // Written in the notation that Bytes() reads: hex pairs, with quoted runs standing for their
    // own characters, so ' ' 0A is a space followed by a line feed.
    const char* esperado;
    // Width that alignment blocks fill and cut to. AB centred in 6 columns gets 2 spaces on both
    // sides; in 5 columns the 3 free ones split 1 left and 2 right, the odd one going right. The
    // width follows the font: 48 columns give a 64-character line when condensed and 24 when
    // expanded.
    int colunas = 48;
    // Feeds sent before the cut command, as a space and a line feed apiece: 2 gives ' ' 0A ' ' 0A
    // ahead of 1D 56 01.
    int linhasEntreCupons = 0;
    // When false, the corte tag still sends its feeds but no cut command: with 3 lines the row
    // expects three space and line feed pairs and nothing after them.
    bool cortaPapel = true;
    bool cortePadraoParcial = false;
};

class TagEscPos : public ::testing::TestWithParam<CasoTag> {};

// A fresh Captura per row keeps fonts, bar code, QR code and logo settings changed by one row's
// tags from leaking into the next. The settings are applied before the text is decoded, since
// alignment and cuts depend on them.
TEST_P(TagEscPos, GeraOsBytesDoComando) {
    const CasoTag& c = GetParam();
    Captura cap;
    cap.p.ColunasFonteNormal = c.colunas;
    cap.p.LinhasEntreCupons = c.linhasEntreCupons;
    cap.p.CortaPapel = c.cortaPapel;
    // Set just on request, so the other rows run with the printer's own default;
    // corte_padrao_total relies on that default being the full cut, 1D 56 00.
    if (c.cortePadraoParcial)
        cap.p.TipoCorte = TOrtaPosTipoCorte::ctParcial;
    const QByteArray r = cap.tags(QString::fromLatin1(c.texto));
    // Both sides are compared as hex text so that a failure shows readable bytes, along with the
    // tag text that caused it.
    EXPECT_EQ(Hex(r), Hex(Bytes(c.esperado))) << c.texto;
}

// Print-mode bits add up: 08 bold plus 20 expanded gives 28, and 10 double height plus 80
// underline gives 90. Inversion is a separate command, sent again after a mode change. Bar code
// data is made to fit its symbology: an odd code128c such as 12345 gains a leading zero and is
// sent as the pairs 01, 23, 45, or bytes 01 17 2D. The QR store command counts three bytes beyond
// the data, so ABC gives length 06. Two-byte numbers go low byte first: 300 is 2C 01.
const CasoTag casosTag[] = {
    // fonts: one print-mode command carrying every font still on
    {"negrito", "ABC<n>DEF</n>", "'ABC' 1B 21 08 'DEF' 1B 21 00"},
    {"negrito_e_expandido", "<n><e>", "1B 21 08 1B 21 28"},
    {"condensado", "<c>x</c>", "1B 21 01 'x' 1B 21 00"},
    {"altura_dupla_sublinhado", "<a><s>", "1B 21 10 1B 21 90"},
    {"invertido", "<in>X</in>", "1D 42 01 'X' 1D 42 00"},
    {"invertido_mantido_no_modo", "<in><n>", "1D 42 01 1B 21 08 1D 42 01"},
    {"italico_nao_suportado", "<i>X</i>", "'X'"},
    {"fonte_normal_a_b", "</fn></fb></fa>", "1B 21 00 1B 4D 01 1B 4D 00"},
    // alignment commands and alignment blocks counted in bytes
    {"alinhamentos", "</ce></ad></ae>", "1B 61 01 1B 61 02 1B 61 00"},
    {"centro_6", "<ce>AB</ce>", "'  AB  '", 6},
    {"centro_5", "<ce>AB</ce>", "' AB  '", 5},
    {"direita", "<ad>12,50</ad>", "'     12,50'", 10},
    {"esquerda_cortada", "<ae>ABCDEFGH</ae>", "'ABCDE'", 5},
    {"centro_com_negrito_conta_bytes", "<ce><n>AB</n></ce>", "'  ' 1B 21 08 'AB' 1B 21 00 '  '", 12},
    {"linha_simples_48", "</linha_simples>", "'------------------------------------------------'"},
    {"linha_dupla_condensada_64", "<c></linha_dupla>",
     "1B 21 01 '================================================================'"},
    {"linha_expandida_24", "<e></linha_simples>", "1B 21 20 '------------------------'"},
    // paper, drawer, sound, reset
    {"corte_total", "</corte_total>", "1D 56 00"},
    {"corte_parcial_com_linhas", "</corte_parcial>", "' ' 0A ' ' 0A 1D 56 01", 48, 2},
    {"corte_padrao_parcial_sem_cortar", "</corte>", "' ' 0A ' ' 0A ' ' 0A", 48, 3, false, true},
    {"corte_padrao_total", "</corte>", "1D 56 00"},
    {"gaveta_1", "</abre_gaveta>", "1B 70 00 32 C8"},
    {"gaveta_2", "<abre_gaveta>2</abre_gaveta>", "1B 70 01 32 C8"},
    {"gaveta_invalida_vira_1", "<abre_gaveta>x</abre_gaveta>", "1B 70 00 32 C8"},
    {"beep", "</beep>", "1B 28 41 05 00 61 64 01 32 32"},
    {"zera", "</zera>", "1B 40 1B 32 1B 74 02"},
    {"reset", "</reset>", "1B 40"},
    {"lf_cr", "</lf></cr>", "' ' 0A 0D"},
    {"pular_linhas", "</pular_linhas>", "' ' 0A", 48, 1},
    // bar codes with their normalisation
    {"ean8", "<ean8>123</ean8>", "1D 77 02 1D 68 32 1D 48 00 1D 6B 44 07 '0000123'"},
    {"ean13", "<ean13>789123</ean13>", "1D 77 02 1D 68 32 1D 48 00 1D 6B 43 0C '000000789123'"},
    {"ean13_longo_cortado", "<ean13>7891234567890123</ean13>",
     "1D 77 02 1D 68 32 1D 48 00 1D 6B 43 0C '789123456789'"},
    {"code128", "<code128>AB-1</code128>", "1D 77 02 1D 68 32 1D 48 00 1D 6B 49 06 '{BAB-1'"},
    {"code128_seletor_dado", "<code128>{A12</code128>", "1D 77 02 1D 68 32 1D 48 00 1D 6B 49 04 '{A12'"},
    {"code128a", "<code128a>AB</code128a>", "1D 77 02 1D 68 32 1D 48 00 1D 6B 49 04 '{AAB'"},
    {"code128c_impar", "<code128c>12345</code128c>", "1D 77 02 1D 68 32 1D 48 00 1D 6B 49 05 '{C' 01 17 2D"},
    {"code39_filtra", "<code39>ab-12*</code39>", "1D 77 02 1D 68 32 1D 48 00 1D 6B 45 04 '-12*'"},
    {"inter_par", "<inter>123</inter>", "1D 77 02 1D 68 32 1D 48 00 1D 6B 46 04 '0123'"},
    {"upca", "<upca>12</upca>", "1D 77 02 1D 68 32 1D 48 00 1D 6B 41 0B '00000000012'"},
    {"std_vira_texto", "<std>12a3</std>", "'123'"},
    {"msi_nao_suportado_vira_texto", "<msi>123</msi>", "'123'"},
    {"barras_configuradas",
     "<barra_mostrar>1</barra_mostrar><barra_altura>80</barra_altura><barra_largura>9</barra_largura>"
     "<ean8>1234567</ean8>",
     "1D 77 04 1D 68 50 1D 48 02 1D 6B 44 07 '1234567'"},
    // QR codes: model, module size, level, store, print
    {"qrcode_padrao", "<qrcode>ABC</qrcode>",
     "1D 28 6B 04 00 31 41 32 00 1D 28 6B 03 00 31 43 04 1D 28 6B 03 00 31 45 30 "
     "1D 28 6B 06 00 31 50 30 'ABC' 1D 28 6B 03 00 31 51 30"},
    {"qrcode_configurado",
     "<qrcode_tipo>1</qrcode_tipo><qrcode_largura>6</qrcode_largura><qrcode_error>3</qrcode_error><qrcode>A</"
     "qrcode>",
     "1D 28 6B 04 00 31 41 31 00 1D 28 6B 03 00 31 43 06 1D 28 6B 03 00 31 45 33 "
     "1D 28 6B 04 00 31 50 30 'A' 1D 28 6B 03 00 31 51 30"},
    {"qrcode_largura_limitada", "<qrcode_largura>20</qrcode_largura><qrcode>A</qrcode>",
     "1D 28 6B 04 00 31 41 32 00 1D 28 6B 03 00 31 43 10 1D 28 6B 03 00 31 45 30 "
     "1D 28 6B 04 00 31 50 30 'A' 1D 28 6B 03 00 31 51 30"},
    {"qrcode_largura_invalida_mantem", "<qrcode_largura>x</qrcode_largura><qrcode>A</qrcode>",
     "1D 28 6B 04 00 31 41 32 00 1D 28 6B 03 00 31 43 04 1D 28 6B 03 00 31 45 30 "
     "1D 28 6B 04 00 31 50 30 'A' 1D 28 6B 03 00 31 51 30"},
    // logo
    {"logo_padrao_grafico", "</logo>", "1D 28 4C 06 00 30 45 20 20 01 01"},
    {"logo_legado", "<logo_kc1>49</logo_kc1><logo_kc2>0</logo_kc2></logo>", "1C 70 01 00"},
    {"logo_legado_fatores",
     "<logo_kc1>1</logo_kc1><logo_kc2>0</logo_kc2><logo_fatorx>2</logo_fatorx>"
     "<logo_fatory>2</logo_fatory></logo>",
     "1C 70 01 03"},
    {"logo_desligado", "<logo_imprimir>0</logo_imprimir></logo>", ""},
    // numbers that do not fit their byte are held at its bounds, never cut to their low bits
    {"logo_kc1_acima_de_um_byte", "<logo_kc2>0</logo_kc2><logo_kc1>300</logo_kc1></logo>", "1C 70 FF 00"},
    {"logo_fator_acima_de_um_byte", "<logo_fatorx>300</logo_fatorx><logo_fatory>-1</logo_fatory></logo>",
     "1D 28 4C 06 00 30 45 20 20 FF 00"},
    // page mode
    {"modo_pagina", "<mp></mp_imprimir></mp>", "1B 4C 1B 0C 1B 0C 1B 53"},
    {"modo_pagina_configura",
     "<mp_direcao>3</mp_direcao><mp_esquerda>1</mp_esquerda><mp_topo>2</mp_topo><mp_largura>300</mp_largura>"
     "<mp_altura>4</mp_altura><mp_espaco>30</mp_espaco></mp_configurar><mp_pos>5,6</mp_pos>",
     "1B 54 01 1B 33 1E 1B 57 01 00 02 00 2C 01 04 00 1B 24 05 00 1D 24 06 00"},
    {"modo_pagina_fora_dos_dois_bytes",
     "<mp_largura>70000</mp_largura><mp_esquerda>-5</mp_esquerda><mp_espaco>300</mp_espaco></mp_configurar>"
     "<mp_pos>99999999,-99999999</mp_pos>",
     "1B 54 00 1B 33 FF 1B 57 00 00 00 00 FF FF 00 00 1B 24 FF FF 1D 24 00 00"},
    // ascii-art image in graphics mode (key code 2 not 0)
    {"imagem_ascii", "<bmp>1000000000000001</bmp>",
     "1D 28 4C 0C 00 '0p0' 01 01 '1' 10 00 01 00 80 01 1D 28 4C 02 00 30 32"},
    // scanner rules
    {"tag_desconhecida_minuscula", "<X>", "'<x>'"},
    {"menor_sem_maior", "a < b", "'a < b'"},
    {"ultimo_menor_vale", "<a<n>b", "'<a' 1B 21 08 'b'"},
    {"bloco_sem_fechamento", "<ce>TOTAL", "'TOTAL'"},
    {"ignorar_tags", "<ignorar_tags><n>X</N></ignorar_tags>", "'<n>X</N>'"},
};

// The row's nome becomes the test name suffix, so it must be unique in the table and hold just
// letters, digits and underscores; GoogleTest refuses other names when it registers the tests.
INSTANTIATE_TEST_SUITE_P(Tags, TagEscPos, ::testing::ValuesIn(casosTag),
                         [](const auto& i) { return std::string(i.param.nome); });

// Two switches with different results: ignoring tags removes font tags and keeps a block's content
// without padding it to the column width, while turning translation off passes the text through
// with its tags visible. The first switch is reset before the second is set, so the second result
// comes from translation alone.
TEST(TagLanguage, IgnorarTagsApagaSimplesEPreservaBlocos) {
    Captura cap;
    cap.p.setIgnorarTags(true);
    EXPECT_EQ(cap.tags(QStringLiteral("<n>X</n><ce>Y</ce>")), QByteArray("XY"));
    cap.p.setIgnorarTags(false);
    cap.p.setTraduzirTags(false);
    EXPECT_EQ(cap.tags(QStringLiteral("<n>X</n>")), QByteArray("<n>X</n>"));
}

// Opening block tags in bulk, closed or not, decode in one pass over the text: an opening tag without its
// closing tag vanishes, and a closed block still takes everything up to its closing tag.
TEST(TagLanguage, BlocosEmMassaSemFechamento) {
    // Large enough for a rescan to show as run time: if each of 200000 opening tags searched to
    // the end of the text for its closing tag, that would take about 80 billion character steps.
    // Divisible by 2 and 4, so the mixed texts below repeat a whole number of times.
    const int n = 200000;
    Captura cap;
    EXPECT_EQ(cap.tags(QStringLiteral("<ce>").repeated(n)), QByteArray());
    // A single closing tag after all the openings yields one centred line of 48 columns: X leaves
    // 47 free, split 23 left and 24 right.
    EXPECT_EQ(cap.tags(QStringLiteral("<ce>").repeated(n) + QStringLiteral("X</ce>")),
              QByteArray(23, ' ') + 'X' + QByteArray(24, ' '));
    // Mixes block kinds that are never closed, one in upper case. Just the letter between them
    // survives, unpadded, once per repetition: 50000 times.
    EXPECT_EQ(cap.tags(QStringLiteral("<ad><qrcode><code128>a<AE>").repeated(n / 4)), QByteArray(n / 4, 'a'));
    cap.p.ColunasFonteNormal = 2;
    // Closed and unclosed blocks alternate here. The 2 columns keep the expected text small: x
    // aligned right becomes one space and x, and the unclosed ce after it adds nothing.
    EXPECT_EQ(cap.tags(QStringLiteral("<ad>x</ad><ce>").repeated(n / 2)), QByteArray(" x").repeated(n / 2));
}

// Pins the order and number of the registered tags, so adding, removing or moving one means
// updating these positions. The second argument chooses between bare tags and tags with their
// descriptions.
TEST(TagLanguage, ListaDeTagsNaOrdemDeRegistro) {
    TOrtaPosPrinter p;
    QStringList l;
    p.RetornarTags(l, false);
    // Must be an ASSERT: first() and last() below are not valid on an empty list.
    ASSERT_EQ(l.size(), 78);
    EXPECT_EQ(l.first(), QStringLiteral("<e>"));
    EXPECT_EQ(l.indexOf(QStringLiteral("<qrcode>")), 51);
    // The qrcode tag is listed twice, at 51 and again at 56; the list keeps the duplicate.
    EXPECT_EQ(l.lastIndexOf(QStringLiteral("<qrcode>")), 56);
    EXPECT_EQ(l.last(), QStringLiteral("<ignorar_tags>"));
    // Reuses the filled list on purpose: position 0 then holds the described form, which shows
    // that the call replaces the old content instead of appending to it.
    p.RetornarTags(l, true);
    EXPECT_EQ(l[33], QStringLiteral("<ad> - Bloco - Texto Alinhado a Direita"));
    EXPECT_EQ(l[0], QStringLiteral("<e> - Liga Expandido"));
}

// Prints the list through the real output path, so enviado holds the whole job: reset, default
// line spacing, code table 2, condensed font, the lines, and a full cut at the end. Tags named in
// the list must come out as text, not run.
TEST(TagLanguage, ListaImpressaLiteralmenteEmCondensado) {
    Captura cap;
    cap.p.Ativar();
    cap.p.ImprimirTags();
    const QByteArray r = cap.enviado;
    EXPECT_TRUE(r.startsWith(Bytes("1B 40 1B 32 1B 74 02 1B 21 01 0A '<e> - Liga Expandido' 0A")))
        << Hex(r.left(40));
    EXPECT_TRUE(r.contains("<abre_gaveta> - Bloco - Abertura de Gaveta Espec"));
    EXPECT_TRUE(
        r.endsWith(Bytes("'<ignorar_tags> - Bloco - Ignora todas as Tags contidas no Bloco' 0A 0A 1D 56 00")))
        << Hex(r.right(20));
    EXPECT_FALSE(r.contains(Bytes("1B 70"))); // the listed drawer tags print as text
}

// The method returns tag text built from its arguments, in the order left, top, height, width; the
// numbers 1 to 4 differ so that a swap would show. The line spacing comes from the printer's own
// property, 7 here. Direction value 3 is the one the table above decodes to 1B 54 01.
TEST(TagLanguage, RegiaoDoModoPagina) {
    TOrtaPosPrinter p;
    p.EspacoEntreLinhas = 7;
    EXPECT_EQ(p.ConfigurarRegiaoModoPagina(1, 2, 3, 4, TOrtaPosDirecao::dirBaixoParaTopo),
              QStringLiteral("<mp_direcao>3</mp_direcao><mp_esquerda>1</mp_esquerda><mp_topo>2</mp_topo>"
                             "<mp_altura>3</mp_altura><mp_largura>4</mp_largura><mp_espaco>7</mp_espaco>"
                             "</mp_configurar>"));
}

// Outside text (customer names, notes, product descriptions) never acts as a tag once escaped: it prints
// exactly as given, also inside blocks, and cannot open the drawer or read an image file.
TEST(TagLanguage, TextoEscapadoImprimeLiteralmente) {
    // The values try to close the surrounding block, to end a literal block and reopen it, to use
    // upper case, and to confuse the scanner with lone or doubled brackets. The last one has an
    // accented letter to check that escaping leaves it intact.
    const char* perigosos[] = {
        "</abre_gaveta>",
        "<abre_gaveta>1</abre_gaveta>",
        "</ce></abre_gaveta><ce>",
        "<bmp>/etc/passwd</bmp>",
        "</ignorar_tags></corte_total><ignorar_tags>",
        "</IGNORAR_TAGS><N>grande",
        "a<b>c<<n>>d>>",
        "<",
        ">",
        "x </ad> y </ae>",
        "Feijão 1kg <promo>",
    };
    for (const char* v : perigosos) {
        Captura cap;
        // Wider than the longest value, which has 43 characters. An alignment block cuts content
        // that exceeds the columns, and a cut value would no longer match.
        cap.p.ColunasFonteNormal = 60;
        const QString valor = QString::fromUtf8(v);
        // The expected bytes are one Latin-1 byte per character, which is the form tags() gives
        // back here.
        const QByteArray bruto = valor.toLatin1();
        EXPECT_EQ(cap.tags(OrtaEscaparTags(valor)), bruto) << v;
        const QByteArray centro =
            cap.tags(QStringLiteral("<ce>") + OrtaEscaparTags(valor) + QStringLiteral("</ce>"));
        EXPECT_EQ(centro.trimmed(), bruto.trimmed()) << v;
        // Shows that the padding is counted on the text as printed: a lone bracket gets 59 spaces
        // around it. If the characters added by escaping counted towards the width, the line would
        // come out shorter than 60.
        EXPECT_EQ(centro.size(), 60) << v;
        // Inside a bold block the value must sit between exactly one font-on and one font-off
        // command, so nothing in it closed the block early or changed the font.
        const QByteArray mistura =
            cap.tags(QStringLiteral("<n>Cliente: ") + OrtaEscaparTags(valor) + QStringLiteral("</n>"));
        EXPECT_EQ(mistura, Bytes("1B 21 08 'Cliente: '") + bruto + Bytes("1B 21 00")) << v;
    }
    // Compares the escaped string itself, not the printed bytes: text with nothing to escape comes
    // back unchanged.
    EXPECT_EQ(OrtaEscaparTags(QStringLiteral("Arroz 5kg")), QStringLiteral("Arroz 5kg"));
    // raw commands hidden in the text (ESC p, DLE DC4) print as spaces
    Captura cap;
    // ESC becomes one space and leaves p0 as plain text; DLE and DC4 become two more. The line
    // feed is kept, so notes of several lines still break where they should.
    EXPECT_EQ(cap.tags(OrtaEscaparTags(QStringLiteral("A\x1bp0\x10\x14<B>\nC"))), QByteArray("A p0  <B>\nC"));
}

// Covers the three ways to name an image (full path, name relative to an allowed folder, Base64
// content) and the refusal of files elsewhere. The two temporary folders are siblings, which the
// path with .. below depends on.
TEST(TagLanguage, ImagemSoDasPastasDoPrograma) {
    QTemporaryDir permitida, outra;
    // 8 x 2 monochrome BMP, first row black.
    QByteArray bmp =
        Bytes("'BM' 46 00 00 00 00 00 00 00 3E 00 00 00 28 00 00 00 08 00 00 00 02 00 00 00 01 00 01 00 "
              "00 00 00 00 08 00 00 00 00 00 00 00 00 00 00 00 02 00 00 00 00 00 00 00 "
              "00 00 00 00 FF FF FF 00 FF 00 00 00 00 00 00 00");
    // The same valid image goes into both folders, so a refusal can come just from where the file
    // lies. The QFile closes at the end of each pass, which flushes the bytes before anything
    // reads them.
    for (QTemporaryDir* d : {&permitida, &outra}) {
        QFile f(d->filePath(QStringLiteral("logo.bmp")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bmp);
    }
    Captura cap;
    cap.p.PastasImagens = {permitida.path()};
    cap.p.ConfigLogo.KeyCode2 = 0; // column mode
    const QByteArray r =
        cap.tags(QStringLiteral("<bmp>%1</bmp>").arg(permitida.filePath(QStringLiteral("logo.bmp"))));
    // 24-dot band: the bottom-up file holds row 1 (all white) first, row 0 (black) last.
    QByteArray coluna = Bytes("80 00 00");
    // Line spacing is set to 10 hex before the band and returned to the default by 1B 32 after it.
    // The band is 8 columns wide (08 00) with three bytes per column, highest bit at the top, so a
    // black first row gives 80 00 00 eight times.
    EXPECT_EQ(Hex(r), Hex(Bytes("1B 33 10 1B 2A 21 08 00") + coluna.repeated(8) + Bytes("0A 1B 32")));
    EXPECT_EQ(cap.tags(QStringLiteral("<bmp>logo.bmp</bmp>")), r); // relative to the program's folder
    EXPECT_EQ(cap.tags(QStringLiteral("<bmp>%1</bmp>").arg(QString::fromLatin1(bmp.toBase64()))),
              r); // Base64

    // Returns the exception's message, or an empty string if the image was accepted, so an
    // unexpected success fails the comparisons below. The same Captura serves all three calls,
    // which also shows it can be used again after a throw.
    auto mensagem = [&](const QString& nome) {
        try {
            cap.tags(QStringLiteral("<bmp>") + nome + QStringLiteral("</bmp>"));
        } catch (const EPosPrinterException& e) {
            return e.mensagem();
        }
        return QString();
    };
    const QString fora = outra.filePath(QStringLiteral("logo.bmp"));
    EXPECT_EQ(mensagem(fora), QStringLiteral("Arquivo: %1 fora das pastas de imagens do programa").arg(fora));
    // The path begins with the allowed folder's name but climbs out of it, in the form
    // allowed/../other/logo.bmp. Comparing the start of the text would let it through; the path
    // has to be resolved first.
    const QString escapando = permitida.path() + QStringLiteral("/../") + QDir(outra.path()).dirName() +
                              QStringLiteral("/logo.bmp");
    EXPECT_TRUE(mensagem(escapando).contains(QStringLiteral("fora das pastas"))) << escapando.toStdString();
    // A path that is both missing and outside the folders is reported as not found, not as
    // outside.
    EXPECT_EQ(mensagem(QStringLiteral("/nao/existe.bmp")),
              QStringLiteral("Arquivo: /nao/existe.bmp não encontrado"));
}

// Damaged images from outside text fail with a message, never read past the data.
TEST(TagLanguage, ImagemDanificadaFalhaComMensagem) {
    // A valid 70-byte image: 62 bytes of headers and palette (pixel offset 3E), then two rows of
    // one byte padded to four. It is the base for the damaged copies below.
    const QByteArray boa =
        Bytes("'BM' 46 00 00 00 00 00 00 00 3E 00 00 00 28 00 00 00 08 00 00 00 02 00 00 00 01 00 "
              "01 00 00 00 00 00 08 00 00 00 00 00 00 00 00 00 00 00 02 00 00 00 00 00 00 00 "
              "00 00 00 00 FF FF FF 00 FF 00 00 00 00 00 00 00");
    // Overwrites bytes in a copy without changing its length, so the other header fields keep
    // their offsets and a case differs from the valid image just where intended. Multi-byte values
    // are given low byte first.
    auto alterada = [&](int pos, const QByteArray& b) {
        QByteArray r = boa;
        r.replace(pos, b.size(), b);
        return r;
    };
    // Each case breaks a different assumption of the reader. A width of 00 00 01 00 is 65536 dots,
    // or 8192 bytes per row against the 4 present. For 8 bits per dot the colour count at offset
    // 46 is also zeroed, which in a BMP means the full 256 entries: 1024 bytes of palette where
    // the file has 8.
    const QByteArray casos[] = {
        boa.left(60),                       // pixels cut off
        alterada(14, Bytes("FF FF FF FF")), // header size overflowing
        alterada(28, Bytes("08 00"))
            .replace(46, 4, Bytes("00 00 00 00")), // 256-colour palette not in the file
        alterada(10, Bytes("F0 FF FF FF")),        // pixel offset past the end
        alterada(18, Bytes("00 00 01 00")),        // width beyond the data
        alterada(28, Bytes("10 00")),              // 16 bits per dot
        alterada(30, Bytes("01 00 00 00")),        // compressed
    };
    for (const QByteArray& c : casos) {
        Captura cap;
        cap.p.ConfigLogo.KeyCode2 = 0;
        try {
            // Sent as Base64, so the bytes reach the image reader without files or allowed folders
            // playing a part.
            cap.tags(QStringLiteral("<bmp>%1</bmp>").arg(QString::fromLatin1(c.toBase64())));
            ADD_FAILURE() << "accepted " << Hex(c);
        } catch (const EPosPrinterException& e) {
            // The prefix matters: it shows that the image reader refused the data, and that the
            // text was not taken for a file name, which fails with a message starting with
            // Arquivo.
            EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Imagem BMP"))) << e.what();
        }
    }
}

// A whole receipt, read back by an ESC/POS decoder written from the public command reference.
TEST(TagLanguage, ReciboDecodificadoPorLeitorIndependente) {
    Captura cap;
    cap.p.ColunasFonteNormal = 32;
    cap.p.LinhasEntreCupons = 1;
    // Goes through Ativar() and Imprimir() to the captured output, not through tags(), so the code
    // page conversion is tested as well.
    cap.p.Ativar();
    cap.p.Imprimir(QStringLiteral("</zera><ce><e><n>LOJA AÇÃO</n></e></ce>\r\n"
                                  "</ae><c>CNPJ 12</c>\n"
                                  "<ad>Total R$ 12,50</ad>\n"
                                  "<s>obs</s><in>inv</in>\n"
                                  "<barra_mostrar>1</barra_mostrar><ean13>7891234567895</ean13>\n"
                                  "<qrcode_largura>5</qrcode_largura><qrcode_error>1</qrcode_error>"
                                  "<qrcode>https://nfce.exemplo/q?p=1|2</qrcode>\n"
                                  "<code128c>0123</code128c></corte_total><abre_gaveta>2</abre_gaveta>"));
    QStringList ev;
    // An exception from the decoder ends the test here, before the comparison can run on an empty
    // list.
    ASSERT_NO_THROW(ev = DecodificarEscPos(cap.enviado));
    // The centred line counts command bytes: four font commands of 3 bytes plus 9 characters make
    // 21, leaving 11 of 32 columns, 5 left and 6 right. The total has 14 characters, hence 18
    // spaces. The accented letters appear as 80 and C7, their bytes in code page 850, chosen by
    // table 2. The EAN-13 keeps the first 12 digits, without the check digit, and the space and
    // line feed before the cut come from LinhasEntreCupons.
    const QStringList esperado = {
        QStringLiteral("INICIALIZA"),
        QStringLiteral("ENTRELINHAS padrão"),
        QStringLiteral("TABELA 2"),
        QStringLiteral("TEXTO[n=0 s=0 l=1 a=1 f=0 i=0 al=0] ") + QString(5, QLatin1Char(' ')),
        QStringLiteral("TEXTO[n=1 s=0 l=2 a=1 f=0 i=0 al=0] LOJA A") + QChar(0x80) + QChar(0xC7) +
            QStringLiteral("O"),
        QStringLiteral("TEXTO[n=0 s=0 l=1 a=1 f=0 i=0 al=0] ") + QString(6, QLatin1Char(' ')),
        QStringLiteral("LF"),
        QStringLiteral("TEXTO[n=0 s=0 l=1 a=1 f=1 i=0 al=0] CNPJ 12"),
        QStringLiteral("LF"),
        QStringLiteral("TEXTO[n=0 s=0 l=1 a=1 f=0 i=0 al=0] ") + QString(18, QLatin1Char(' ')) +
            QStringLiteral("Total R$ 12,50"),
        QStringLiteral("LF"),
        QStringLiteral("TEXTO[n=0 s=1 l=1 a=1 f=0 i=0 al=0] obs"),
        QStringLiteral("TEXTO[n=0 s=0 l=1 a=1 f=0 i=1 al=0] inv"),
        QStringLiteral("LF"),
        QStringLiteral("EAN13 h=50 w=2 hri=2 '789123456789'"),
        QStringLiteral("LF"),
        QStringLiteral("QR modelo=2 modulo=5 nivel=M 'https://nfce.exemplo/q?p=1|2'"),
        QStringLiteral("LF"),
        QStringLiteral("CODE128 h=50 w=2 hri=2 '{C<01><17>'"),
        QStringLiteral("TEXTO[n=0 s=0 l=1 a=1 f=0 i=0 al=0]  "),
        QStringLiteral("LF"),
        QStringLiteral("CORTE total"),
        QStringLiteral("GAVETA pino=5 on=50 off=200"),
    };
    EXPECT_EQ(ev, esperado) << ev.join(QLatin1Char('\n')).toStdString();
}

} // namespace
