// The commands in which each printer dialect differs: initialisation, fonts, cut, drawer, QR, bar codes,
// logo.
#include "Auxiliares.h"

#include <gtest/gtest.h>

using namespace ortaga::pos;
using namespace ortaga::device;

namespace {

using M = TOrtaPosPrinterModelo;

// One input and the exact bytes it must give, in the notation of Bytes. An empty esperado means
// that the tags produce nothing.
struct CasoDialeto {
    const char* nome;
    M modelo;
    const char* texto;
    const char* esperado;
    // Comes last and has a default so that rows can leave it out.
    int linhasEntreCupons = 0;
};

class Dialeto : public ::testing::TestWithParam<CasoDialeto> {};

// Only decodes, without activating or sending, so the expected bytes hold no initialisation.
// Comparing as hex text keeps a failure readable.
TEST_P(Dialeto, ComandoDoDialeto) {
    const CasoDialeto& c = GetParam();
    Captura cap(c.modelo);
    // Set for each row, even when 0, so that the cut rows do not depend on the component's own
    // default.
    cap.p.LinhasEntreCupons = c.linhasEntreCupons;
    EXPECT_EQ(Hex(cap.tags(QString::fromLatin1(c.texto))), Hex(Bytes(c.esperado))) << c.texto;
}

// Several rows hold derived values. In the Diebold QR rows the length before the data is low byte
// first and counts three command bytes: 'AB' gives 05 00 and 'A' gives 04 00. In
// daruma_barras_limites width 9 is limited to 05 and height 20 is raised to 32 hex, which is 50.
// In daruma_ean13 the value 123 is filled with zeros to twelve digits. Tags in one row share a
// component, so a setting such as "<logo_kc1>" acts on the commands after it.
const CasoDialeto casosDialeto[] = {
    // plain text: no commands, no column ratios
    {"texto_sem_comandos", M::ppTexto, "<n>A</n><c></linha_simples></corte></abre_gaveta><qrcode>Q</qrcode>",
     "'A------------------------------------------------Q'"},
    // Epson P2
    {"p2_centro_sem_efeito", M::ppEscEpsonP2, "<ce>TOTAL</ce>", "'TOTAL'"},
    {"p2_corte_so_avanca", M::ppEscEpsonP2, "</corte>", "' ' 0A ' ' 0A", 2},
    {"p2_negrito", M::ppEscEpsonP2, "<n>X</n><e>", "1B 47 'X' 1B 48 1B 57 31"},
    {"p2_sem_gaveta_qr", M::ppEscEpsonP2, "</abre_gaveta><qrcode>AB</qrcode>", "'AB'"},
    // Bematech
    {"bema_fontes", M::ppEscBematech, "<n><e><c><a>", "1B 45 1B 57 01 1B 0F 1B 64 01"},
    {"bema_gavetas", M::ppEscBematech, "</abre_gaveta><abre_gaveta>2</abre_gaveta>", "1B 76 C8 1B 80 C8"},
    {"bema_cortes", M::ppEscBematech, "</corte_total></corte_parcial>", "1B 77 1B 6D"},
    {"bema_qr", M::ppEscBematech, "<qrcode>ABC</qrcode>", "1D 6B 51 00 08 00 01 03 00 'ABC'"},
    {"bema_code128_sem_subtipo", M::ppEscBematech, "<code128b>AB</code128b>",
     "1D 77 02 1D 68 32 1D 48 00 1D 6B 49 02 'AB'"},
    {"bema_code128c_nao_suportado", M::ppEscBematech, "<code128c>12345</code128c>", "'12345'"},
    {"bema_logo", M::ppEscBematech, "<logo_kc1>48</logo_kc1><logo_kc2>50</logo_kc2></logo>", "1C 70 02 00"},
    // Elgin
    {"elgin_gaveta", M::ppEscVox, "</abre_gaveta><abre_gaveta>2</abre_gaveta>", "1B 76 6E C8 1B 76 6E C8"},
    {"elgin_qr", M::ppEscVox, "<qrcode_error>2</qrcode_error><qrcode>AB</qrcode>",
     "1D 6F 00 04 00 02 1D 6B 0B 'QA,AB' 00"},
    {"elgin_negrito", M::ppEscVox, "<n>", "1B 45"},
    // Daruma
    {"daruma_upce_texto", M::ppEscDaruma, "<upce>123</upce>", "'123'"},
    {"daruma_ean13", M::ppEscDaruma, "<ean13>123</ean13>", "1B 62 01 02 32 00 '000000000123' 00"},
    {"daruma_barras_limites", M::ppEscDaruma,
     "<barra_altura>20</barra_altura><barra_largura>9</barra_largura>"
     "<barra_mostrar>1</barra_mostrar><code128>A</code128>",
     "1B 62 05 05 32 01 'A' 00"},
    {"daruma_qr", M::ppEscDaruma, "<qrcode>AB</qrcode>", "1B 81 04 00 04 00 'AB'"},
    {"daruma_gaveta_logo_corte", M::ppEscDaruma, "</abre_gaveta></logo></corte_total>",
     "1B 70 16 08 16 09 1B 6D"},
    {"daruma_fontes_alinhamento", M::ppEscDaruma, "<a><c></ce>", "1B 77 01 1B 0F 1B 6A 01"},
    {"daruma_colunas_condensadas", M::ppEscDaruma, "<c></linha_simples>",
     "1B 0F '---------------------------------------------------------'"},
    {"daruma_imagem_nada", M::ppEscDaruma, "<bmp>1111111111</bmp>", ""},
    // Diebold
    {"diebold_qr", M::ppEscDiebold, "<qrcode>AB</qrcode>",
     "1B 28 6B 03 00 31 42 '0' 1B 28 6B 03 00 31 43 04 1B 28 6B 03 00 31 45 30 "
     "1B 28 6B 05 00 31 50 30 'AB' 1B 28 6B 03 00 31 51 30"},
    {"diebold_qr_centralizado", M::ppEscDiebold, "</ce><qrcode>A</qrcode>",
     "1B 61 01 1B 28 6B 03 00 31 42 '1' 1B 28 6B 03 00 31 43 04 1B 28 6B 03 00 31 45 30 "
     "1B 28 6B 04 00 31 50 30 'A' 1B 28 6B 03 00 31 51 30"},
    {"diebold_italico", M::ppEscDiebold, "<i>X</i><e>", "1B 34 'X' 1B 35 1B 21 20"},
    {"diebold_gaveta_logo", M::ppEscDiebold,
     "</abre_gaveta><logo_kc1>49</logo_kc1><logo_kc2>50</logo_kc2></logo>", "1B 70 00 32 C8 1D 30 39 09"},
    // Custom
    {"custom_cortes", M::ppCustomPos, "</corte_total></corte_parcial>", "1B 69 1B 6D"},
    {"custom_italico_no_modo", M::ppCustomPos, "<i>X</i><n>", "1B 21 40 'X' 1B 21 00 1B 21 08"},
    {"custom_sem_beep_pagina", M::ppCustomPos, "</beep><mp></mp_configurar>", ""},
    {"custom_qr", M::ppCustomPos, "<qrcode>AB</qrcode>",
     "1D 28 6B 03 00 31 41 00 1D 28 6B 03 00 31 42 04 1D 28 6B 03 00 31 45 00 "
     "1D 28 6B 05 00 31 50 31 'AB' 1D 28 6B 03 00 31 51 31"},
    // Star
    {"star_gaveta", M::ppEscPosStar, "</abre_gaveta><abre_gaveta>2</abre_gaveta>",
     "10 14 01 00 06 10 14 01 00 06"},
    {"star_beep_zera", M::ppEscPosStar, "</beep></zera>", "1B 1D 07 01 02 05 1B 40 1B 32 1C 2E 1B 74 02"},
    {"star_qr_epson", M::ppEscPosStar, "<qrcode>A</qrcode>",
     "1D 28 6B 04 00 31 41 32 00 1D 28 6B 03 00 31 43 04 1D 28 6B 03 00 31 45 30 "
     "1D 28 6B 04 00 31 50 30 'A' 1D 28 6B 03 00 31 51 30"},
    // ZJiang
    {"zjiang_corte_beep_pagina", M::ppEscZJiang, "</corte_total></beep><mp>", "1D 56 01 1B 42 01 03"},
    {"zjiang_qr", M::ppEscZJiang, "<qrcode_largura>12</qrcode_largura><qrcode>AB</qrcode>",
     "1B 5A 00 'L' 08 02 00 'AB'"},
    {"zjiang_logo_legado", M::ppEscZJiang, "<logo_kc1>1</logo_kc1><logo_kc2>0</logo_kc2></logo>",
     "1C 70 01 00"},
    // GPrinter
    {"gprinter_beep_negrito", M::ppEscGPrinter, "</beep><n>", "1B 42 01 03 1B 21 08"},
    // Datecs
    {"datecs_beep_qr", M::ppEscDatecs, "</beep><qrcode_error>1</qrcode_error><qrcode>AB</qrcode>",
     "07 1D 53 00 1D 51 06 04 02 02 00 'AB'"},
    // Sunmi
    {"sunmi_condensado_fonteb", M::ppEscSunmi, "<c></c></fb>", "1B 21 01 1B 21 00 1B 21 01"},
    {"sunmi_sem_logo_italico", M::ppEscSunmi, "</logo><i>X</i>", "'X'"},
    {"sunmi_zera", M::ppEscSunmi, "</zera>", "1B 40 1B 4D 00 1B 32 1C 2E 1B 74 02"},
    {"sunmi_qr", M::ppEscSunmi, "<qrcode>A</qrcode>",
     "1D 28 6B 04 00 31 41 00 00 1D 28 6B 03 00 31 43 04 1D 28 6B 03 00 31 45 30 "
     "1D 28 6B 04 00 31 50 30 'A' 1D 28 6B 03 00 31 51 30"},
};

// Names each case by its nome instead of an index. GoogleTest needs these names to be unique in
// the suite and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Dialetos, Dialeto, ::testing::ValuesIn(casosDialeto),
                         [](const auto& i) { return std::string(i.param.nome); });

// Has no name field, so the cases are numbered by position and a row inserted in the middle
// renumbers those after it.
struct CasoInit {
    M modelo;
    const char* esperado;
};
class Inicializacao : public ::testing::TestWithParam<CasoInit> {};

// Inicializada is left alone here, unlike in the tests that follow. As enviado gathers all sends,
// the initialisation has to appear once, before the letter.
TEST_P(Inicializacao, PrimeiroEnvioLevaAInicializacaoDoDialeto) {
    Captura cap(GetParam().modelo);
    cap.p.Ativar();
    cap.p.Imprimir(QStringLiteral("A"));
    EXPECT_EQ(Hex(cap.enviado), Hex(Bytes(GetParam().esperado)));
}

// The plain text model expects no initialisation at all. The Daruma and Epson P2 rows have no 1B
// 74, the ESC/POS command that selects the code page.
INSTANTIATE_TEST_SUITE_P(
    Dialetos, Inicializacao,
    ::testing::Values(CasoInit{M::ppTexto, "'A'"}, CasoInit{M::ppEscPosEpson, "1B 32 1B 74 02 'A'"},
                      CasoInit{M::ppEscBematech, "1D F9 20 00 1B 32 1B 74 02 'A'"},
                      CasoInit{M::ppEscDaruma, "1B C6 'XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX1XXXXXXXXX' 1B 32 'A'"},
                      CasoInit{M::ppEscEpsonP2, "1B 32 'A'"},
                      CasoInit{M::ppEscPosStar, "1B 32 1C 2E 1B 74 02 'A'"},
                      CasoInit{M::ppEscSunmi, "1B 32 1C 2E 1B 74 02 'A'"}));

// One action that has to throw, with the whole message expected, in UTF-8.
struct CasoErro {
    const char* nome;
    M modelo;
    // Takes the component so that printing and direct calls fit the same table; qrcode_grande
    // ignores it because it calls a static function.
    std::function<void(TOrtaPosPrinter&)> acao;
    const char* mensagem;
};
class ErroDialeto : public ::testing::TestWithParam<CasoErro> {};

TEST_P(ErroDialeto, RecusaComAMensagemDoDialetoENadaEnvia) {
    const CasoErro& c = GetParam();
    Captura cap(c.modelo);
    cap.p.Ativar();
    // Marks the initialisation as already sent, which keeps its bytes out of enviado and lets the
    // test expect nothing there.
    cap.p.Inicializada = true;
    try {
        c.acao(cap.p);
        // FAIL returns from the test, so the check after the try block runs only when the
        // exception came.
        FAIL() << "no failure";
    } catch (const EPosPrinterException& e) {
        EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.mensagem));
    }
    // The refusal has to come before any output: in zjiang_logo the letter A precedes the tag and
    // still must not be sent.
    EXPECT_TRUE(cap.enviado.isEmpty()) << Hex(cap.enviado);
}

// In epson_keycode_fora the second code, 200, is above the 126 named in the message. In
// epson_legado_posicao a second code of 0 selects the legacy mode, where position 2 is refused;
// LogoLegadoApagadoEGravado covers the accepted position.
const CasoErro casosErro[] = {
    {"zjiang_logo", M::ppEscZJiang, [](TOrtaPosPrinter& p) { p.Imprimir(QStringLiteral("A</logo>")); },
     "EscZJiang apenas aceitas KeyCode1=1, KeyCode2=0"},
    {"datecs_logo", M::ppEscDatecs, [](TOrtaPosPrinter& p) { p.ImprimirLogo(); },
     "EscDatecs apenas aceitas KeyCode1=1, KeyCode2=0"},
    {"custom_logo", M::ppCustomPos, [](TOrtaPosPrinter& p) { p.ImprimirLogo(); },
     "Custom apenas aceitas KeyCode1=1, KeyCode2=0"},
    {"custom_apagar", M::ppCustomPos, [](TOrtaPosPrinter& p) { p.ApagarLogo(); },
     "Comando ApagarLogo ainda não suportado na CustomPos"},
    {"bematech_apagar", M::ppEscBematech, [](TOrtaPosPrinter& p) { p.ApagarLogo(); },
     "Bematech apenas aceitas KeyCode1=1, KeyCode2=0"},
    {"epson_keycode_fora", M::ppEscPosEpson, [](TOrtaPosPrinter& p) { p.ApagarLogo(33, 200); },
     "KeyCode2 deve estar entre 32 a 126"},
    {"epson_legado_posicao", M::ppEscPosEpson, [](TOrtaPosPrinter& p) { p.ApagarLogo(2, 0); },
     "OrtaPosPrinter gravando Logo em modo Legado (FS q), somente aceita a posição \"1\""},
    {"qrcode_grande", M::ppEscPosEpson,
     [](TOrtaPosPrinter&) { TOrtaPosPrinter::CalcularAlturaQRCodeAlfaNumM(QByteArray(600, 'x')); },
     "QRCode muito grande"},
};

INSTANTIATE_TEST_SUITE_P(Dialetos, ErroDialeto, ::testing::ValuesIn(casosErro),
                         [](const auto& i) { return std::string(i.param.nome); });

// Bar codes and QR codes longer than the symbol or the command's length field can hold are refused with
// the dialect's own maximum, never sent with a length cut to its low byte(s); the longest accepted ones keep
// their exact length.
struct CasoCodigoLongo {
    const char* nome;
    M modelo;
    // Only the opening tag; the test derives the closing one.
    const char* tag;
    // Number of digits after prefixo, so the data is longer than this when a prefix is given.
    int tamanho;
    const char* erro = nullptr;    // nullptr: accepted
    // An empty string is not the same as nullptr: it still has the data compared, with nothing
    // before it, as in the plain text row.
    const char* comando = nullptr; // bytes before the data when accepted
    const char* prefixo = "";      // data put before the digits
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failure would print the raw bytes of the struct.
void PrintTo(const CasoCodigoLongo& c, std::ostream* os) {
    *os << c.nome;
}

class CodigoLongo : public ::testing::TestWithParam<CasoCodigoLongo> {};

TEST_P(CodigoLongo, RecusaOuEnviaOTamanhoExato) {
    const CasoCodigoLongo& c = GetParam();
    Captura cap(c.modelo);
    cap.p.Ativar();
    cap.p.Inicializada = true;
    const QString tag = QString::fromLatin1(c.tag);
    const QByteArray dados = QByteArray(c.prefixo) + QByteArray(c.tamanho, '7');
    // Inserting "/" at index 1 turns "<code128>" into "</code128>".
    const QString texto = tag + QString::fromLatin1(dados) + QString(tag).insert(1, QLatin1Char('/'));
    try {
        cap.p.Imprimir(texto);
        // Reached only when nothing was thrown, so a row that expects an error fails here.
        EXPECT_FALSE(c.erro) << "accepted";
        if (c.comando) {
            EXPECT_EQ(Hex(cap.enviado), Hex(Bytes(c.comando) + dados));
        }
    } catch (const EPosPrinterException& e) {
        // If an accepted row throws, the message is compared with "(accepted)", which fails and
        // shows the real message.
        EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.erro ? c.erro : "(accepted)"));
        EXPECT_TRUE(cap.enviado.isEmpty()) << Hex(cap.enviado.left(32));
    }
}

// On Epson the length byte also counts the subset selector: 253 digits plus '{B' make 255, or FF,
// and 254 would need 256. With "{A" already in the data no selector is added, so the same 253
// digits fit again. Subtype C packs two digits in a byte, hence 2 x 253 = 506 as its maximum.
// Code39 and the other dialects add no selector and take 255. The plain text row has no command,
// hence no limit at 300.
const CasoCodigoLongo casosCodigoLongo[] = {
    {"escpos_code128_253", M::ppEscPosEpson, "<code128>", 253, nullptr,
     "1D 77 02 1D 68 32 1D 48 00 1D 6B 49 FF '{B'"},
    {"escpos_code128_254", M::ppEscPosEpson, "<code128>", 254,
     "Código de barras <code128> longo demais: 254 caracteres (o máximo é 253)"},
    {"escpos_code128_300", M::ppEscPosEpson, "<code128>", 300,
     "Código de barras <code128> longo demais: 300 caracteres (o máximo é 253)"},
    {"escpos_code128_com_seletor_255", M::ppEscPosEpson, "<code128>", 253, nullptr,
     "1D 77 02 1D 68 32 1D 48 00 1D 6B 49 FF", "{A"},
    {"escpos_code128c_508", M::ppEscPosEpson, "<code128c>", 508,
     "Código de barras <code128c> longo demais: 508 caracteres (o máximo é 506)"},
    {"escpos_code39_256", M::ppEscPosEpson, "<code39>", 256,
     "Código de barras <code39> longo demais: 256 caracteres (o máximo é 255)"},
    {"bematech_code128_255", M::ppEscBematech, "<code128>", 255, nullptr,
     "1D 77 02 1D 68 32 1D 48 00 1D 6B 49 FF"},
    {"bematech_code128_256", M::ppEscBematech, "<code128>", 256,
     "Código de barras <code128> longo demais: 256 caracteres (o máximo é 255)"},
    {"elgin_code128_300", M::ppEscVox, "<code128>", 300,
     "Código de barras <code128> longo demais: 300 caracteres (o máximo é 255)"},
    {"diebold_code128_300", M::ppEscDiebold, "<code128>", 300,
     "Código de barras <code128> longo demais: 300 caracteres (o máximo é 255)"},
    {"daruma_code128_300", M::ppEscDaruma, "<code128>", 300,
     "Código de barras <code128> longo demais: 300 caracteres (o máximo é 255)"},
    {"texto_code128_300_impresso_inteiro", M::ppTexto, "<code128>", 300, nullptr, ""},
    {"escpos_qrcode_7090", M::ppEscPosEpson, "<qrcode>", 7090,
     "QR Code longo demais: 7090 caracteres (o máximo é 7089)"},
};

INSTANTIATE_TEST_SUITE_P(Dialetos, CodigoLongo, ::testing::ValuesIn(casosCodigoLongo),
                         [](const auto& i) { return std::string(i.param.nome); });

TEST(Dialetos, QrCodeMaiorQueOSimboloRecusadoEmTodos) {
    // 70000 also exceeds 16 bits: cut to two bytes the length would read 4464 and pass for a valid
    // one.
    const QString texto =
        QStringLiteral("<qrcode>") + QString(70000, QLatin1Char('7')) + QStringLiteral("</qrcode>");
    // Visits the models whose enum value lies below ppExterno, so a dialect added after it would
    // not be covered. ppExterno itself cannot be set without an external object.
    for (int m = 0; m < static_cast<int>(M::ppExterno); ++m) {
        Captura cap(static_cast<M>(m));
        if (cap.p.TagsNaoSuportadas().contains("<qrcode>"))
            continue; // printed as text, no QR command
        try {
            cap.tags(texto);
            // Does not leave the test, unlike FAIL, so each model that accepts the code is
            // reported by name.
            ADD_FAILURE() << ModeloNome(static_cast<M>(m)).toStdString();
        } catch (const EPosPrinterException& e) {
            EXPECT_EQ(e.mensagem(),
                      QStringLiteral("QR Code longo demais: 70000 caracteres (o máximo é 7089)"));
        }
    }
    // The longest QR code keeps its 16-bit length: 7089 + 3 = 1B B4.
    Captura cap;
    const QByteArray r =
        cap.tags(QStringLiteral("<qrcode>") + QString(7089, QLatin1Char('7')) + QStringLiteral("</qrcode>"));
    // 7092 is 27 x 256 + 180, sent low byte first as B4 1B. The head of the command and three
    // digits are enough to prove the length.
    EXPECT_TRUE(r.contains(Bytes("1D 28 6B B4 1B 31 50 30 '777'"))) << Hex(r.left(40));
}

// A value set by a program that no command field can hold is refused, never cut to its low bytes.
TEST(Dialetos, ValorForaDoCampoDoComandoRecusado) {
    Captura cap;
    // The assignment itself is accepted; the range check comes when the tag builds the command,
    // which is why only that call is in the try block.
    cap.p.ConfigModoPagina.Largura = 70000;
    try {
        cap.tags(QStringLiteral("</mp_configurar>"));
        ADD_FAILURE() << "accepted";
    } catch (const EPosPrinterException& e) {
        EXPECT_EQ(e.mensagem(),
                  QStringLiteral("Valor 70000 fora do intervalo do comando da impressora (0 a 65535)"));
    }
}

TEST(Dialetos, LogoLegadoApagadoEGravado) {
    Captura cap;
    cap.p.Ativar();
    cap.p.Inicializada = true;
    cap.p.ApagarLogo('1', 0);
    // The logo is erased by storing a blank one: after 1C 71 01 come 01 00 01 00 as its size and
    // eight zero bytes of image.
    EXPECT_EQ(Hex(cap.enviado), Hex(Bytes("1C 71 01 01 00 01 00 00 00 00 00 00 00 00 00")));
    cap.enviado.clear();
    cap.p.ConfigLogo.KeyCode2 = 0;
    cap.p.ImprimirImagemRasterStr(Bytes("C0 40"), 2, 2); // column 0: black, white; column 1: black, black
    // Rows C0 (bits 11) and 40 (bits 01) are turned into columns: the first reads 1, 0 and gives
    // 80, the second reads 1, 1 and gives C0. Each is filled to three bytes, as a column here has
    // 24 dots, and 02 00 is the number of columns.
    EXPECT_EQ(Hex(cap.enviado), Hex(Bytes("1B 33 10 1B 2A 21 02 00 80 00 00 C0 00 00 0A 1B 32")));
}

TEST(Dialetos, DarumaQrGrandeSobeModuloENivel) {
    Captura cap(M::ppEscDaruma);
    cap.p.ConfigQRCode.setLarguraModulo(3);
    const QByteArray dados(300, 'x');
    const QByteArray r =
        cap.tags(QStringLiteral("<qrcode>") + QString::fromLatin1(dados) + QStringLiteral("</qrcode>"));
    // 2E 01 is 302, low byte first: the 300 data bytes plus two, just as 'AB' gives 04 00 in
    // daruma_qr. The 04 after it is the module width, raised from the 3 set above.
    EXPECT_EQ(Hex(r), Hex(Bytes("1B 81 2E 01 04 'M'") + dados));
    // The raised width is written back to the configuration, while the error level still reads 0
    // although 'M' was sent.
    EXPECT_EQ(cap.p.ConfigQRCode.LarguraModulo(), 4);
    EXPECT_EQ(cap.p.ConfigQRCode.ErrorLevel(), 0);
}

TEST(Dialetos, TrocaDeModeloDesativaEMantemConfiguracoes) {
    Captura cap;
    cap.p.Ativar();
    cap.p.ConfigQRCode.setLarguraModulo(7);
    cap.p.setModelo(M::ppEscBematech);
    // Changing the model of an active component deactivates it, so it has to be activated again
    // before use. The QR settings survive, and the column counts are those of the new dialect.
    EXPECT_FALSE(cap.p.Ativo());
    EXPECT_EQ(cap.p.ConfigQRCode.LarguraModulo(), 7);
    EXPECT_EQ(cap.p.ColunasFonteCondensada(), 64);
    EXPECT_EQ(cap.p.ColunasFonteExpandida(), 24);
    // An external model comes only with its object, through setModeloExterno.
    EXPECT_THROW(cap.p.setModelo(M::ppExterno), EPosPrinterException);

    // Declared after cap and so destroyed before it, which is why it is detached below.
    TOrtaEscGPrinter externo(&cap.p);
    cap.p.setModeloExterno(&externo);
    EXPECT_EQ(cap.p.Modelo(), M::ppExterno);
    // These are the bytes of gprinter_beep_negrito for the same tag, which shows that the external
    // object does the translating.
    EXPECT_EQ(Hex(cap.tags(QStringLiteral("</beep>"))), Hex(Bytes("1B 42 01 03")));
    cap.p.setModeloExterno(nullptr);
    // Detaching falls back to plain text, not to the Bematech model that was set before.
    EXPECT_EQ(cap.p.Modelo(), M::ppTexto);
}

} // namespace
