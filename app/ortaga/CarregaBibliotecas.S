// The functions of the libraries only later windows use (XML, ZIP, bar codes, QR codes, the token's
// PKCS#11, TLS certificates, Qt's network and printing classes), defined here in the program: each jumps to
// the library's function, and the first call of each loads the library and finds it (ortaga_carregar_funcao
// in CarregaBibliotecas.cpp). The program then starts without loading them. A function of these libraries
// missing here makes the link take it from the library itself, which is then loaded at every start again
// (the InicioPrograma test says which).

    .macro biblioteca rotulo, arquivo
    .section .rodata.ortaga_bibliotecas, "a"
.Lbiblioteca_\rotulo:
    .asciz "\arquivo"
    .endm

// One function: its jump, its first call (the address of its entry in %r11) and its entry (where its address
// is kept, the library, its name).
    .macro funcao rotulo, nome
    .text
    .globl \nome
    .hidden \nome
    .type \nome, @function
    .p2align 4
\nome:
    jmp *.Lendereco_\nome(%rip)
.Lprimeira_\nome:
    leaq .Lentrada_\nome(%rip), %r11
    jmp ortaga_primeira_chamada
    .size \nome, . - \nome
    .section .rodata.ortaga_bibliotecas, "a"
.Lnome_\nome:
    .asciz "\nome"
    .section .data.rel.ro.ortaga_bibliotecas, "aw"
    .p2align 3
.Lentrada_\nome:
    .quad .Lendereco_\nome, .Lbiblioteca_\rotulo, .Lnome_\nome
    .data
    .p2align 3
.Lendereco_\nome:
    .quad .Lprimeira_\nome
    .endm

// A first call: the caller's argument registers kept (%rax too, the vector count of a variadic call), the
// function found, then called with them.
    .text
    .p2align 4
    .type ortaga_primeira_chamada, @function
ortaga_primeira_chamada:
    pushq %rbp
    movq %rsp, %rbp
    pushq %rdi
    pushq %rsi
    pushq %rdx
    pushq %rcx
    pushq %r8
    pushq %r9
    pushq %rax
    pushq %r11
    subq $128, %rsp
    movdqu %xmm0, 0(%rsp)
    movdqu %xmm1, 16(%rsp)
    movdqu %xmm2, 32(%rsp)
    movdqu %xmm3, 48(%rsp)
    movdqu %xmm4, 64(%rsp)
    movdqu %xmm5, 80(%rsp)
    movdqu %xmm6, 96(%rsp)
    movdqu %xmm7, 112(%rsp)
    movq %r11, %rdi
    call ortaga_carregar_funcao
    movq %rax, %r11
    movdqu 0(%rsp), %xmm0
    movdqu 16(%rsp), %xmm1
    movdqu 32(%rsp), %xmm2
    movdqu 48(%rsp), %xmm3
    movdqu 64(%rsp), %xmm4
    movdqu 80(%rsp), %xmm5
    movdqu 96(%rsp), %xmm6
    movdqu 112(%rsp), %xmm7
    addq $136, %rsp
    popq %rax
    popq %r9
    popq %r8
    popq %rcx
    popq %rdx
    popq %rsi
    popq %rdi
    popq %rbp
    jmp *%r11
    .size ortaga_primeira_chamada, . - ortaga_primeira_chamada

    biblioteca xml2, "libxml2.so.2"
    biblioteca zip, "libzip.so.4"
    biblioteca zint, "libzint.so.2.11"
    biblioteca qrencode, "libqrencode.so.4"
    biblioteca p11, "libp11.so.3"
    biblioteca ssl, "libssl.so.3"
    biblioteca rede, "libQt6Network.so.6"
    biblioteca impressao, "libQt6PrintSupport.so.6"

    funcao xml2, xmlAddChild
    funcao xml2, xmlAddNextSibling
    funcao xml2, xmlAddPrevSibling
    funcao xml2, xmlAllocOutputBuffer
    funcao xml2, xmlBufferContent
    funcao xml2, xmlBufferCreate
    funcao xml2, xmlBufferFree
    funcao xml2, xmlBufferLength
    funcao xml2, xmlBufferSetAllocationScheme
    funcao xml2, xmlC14NExecute
    funcao xml2, xmlCheckUTF8
    funcao xml2, xmlCtxtGetLastError
    funcao xml2, xmlCtxtReadMemory
    funcao xml2, xmlDocCopyNode
    funcao xml2, xmlDocGetRootElement
    funcao xml2, xmlDocSetRootElement
    funcao xml2, xmlEncodeSpecialChars
    funcao xml2, xmlFreeDoc
    funcao xml2, xmlFreeNode
    funcao xml2, xmlFreeParserCtxt
    funcao xml2, xmlGetLastError
    funcao xml2, xmlGetProp
    funcao xml2, xmlHasProp
    funcao xml2, xmlNewCDataBlock
    funcao xml2, xmlNewChild
    funcao xml2, xmlNewDoc
    funcao xml2, xmlNewDocNode
    funcao xml2, xmlNewNs
    funcao xml2, xmlNewParserCtxt
    funcao xml2, xmlNodeAddContent
    funcao xml2, xmlNodeAddContentLen
    funcao xml2, xmlNodeGetContent
    funcao xml2, xmlNodeSetContent
    funcao xml2, xmlOutputBufferClose
    funcao xml2, xmlOutputBufferGetContent
    funcao xml2, xmlOutputBufferGetSize
    funcao xml2, xmlResetLastError
    funcao xml2, xmlSaveClose
    funcao xml2, xmlSaveDoc
    funcao xml2, xmlSaveToBuffer
    funcao xml2, xmlSaveTree
    funcao xml2, xmlSchemaFreeParserCtxt
    funcao xml2, xmlSchemaFreeValidCtxt
    funcao xml2, xmlSchemaNewParserCtxt
    funcao xml2, xmlSchemaNewValidCtxt
    funcao xml2, xmlSchemaParse
    funcao xml2, xmlSchemaSetParserStructuredErrors
    funcao xml2, xmlSchemaSetValidStructuredErrors
    funcao xml2, xmlSchemaValidateDoc
    funcao xml2, xmlSearchNs
    funcao xml2, xmlSetNs
    funcao xml2, xmlSetProp
    funcao xml2, xmlStopParser
    funcao xml2, xmlStrEqual
    funcao xml2, xmlStrchr
    funcao xml2, xmlStrstr
    funcao xml2, xmlUnlinkNode
    funcao zip, zip_close
    funcao zip, zip_discard
    funcao zip, zip_fclose
    funcao zip, zip_file_add
    funcao zip, zip_file_get_external_attributes
    funcao zip, zip_fopen_index
    funcao zip, zip_fread
    funcao zip, zip_get_name
    funcao zip, zip_get_num_entries
    funcao zip, zip_name_locate
    funcao zip, zip_open
    funcao zip, zip_set_file_compression
    funcao zip, zip_source_buffer
    funcao zip, zip_source_file
    funcao zip, zip_source_free
    funcao zip, zip_stat_index
    funcao zip, zip_stat_init
    funcao zip, zip_strerror
    funcao zint, ZBarcode_Create
    funcao zint, ZBarcode_Delete
    funcao zint, ZBarcode_Encode_and_Buffer_Vector
    funcao qrencode, QRcode_encodeString8bit
    funcao qrencode, QRcode_free
    funcao p11, PKCS11_CTX_free
    funcao p11, PKCS11_CTX_load
    funcao p11, PKCS11_CTX_new
    funcao p11, PKCS11_CTX_unload
    funcao p11, PKCS11_enumerate_certs
    funcao p11, PKCS11_enumerate_slots
    funcao p11, PKCS11_find_key
    funcao p11, PKCS11_get_private_key
    funcao p11, PKCS11_is_logged_in
    funcao p11, PKCS11_login
    funcao p11, PKCS11_release_all_slots
    funcao ssl, SSL_CTX_use_PrivateKey
    funcao ssl, SSL_CTX_use_certificate

    funcao rede, _ZN10QTcpSocketC1EP7QObject
    funcao rede, _ZN10QTcpSocketD1Ev
    funcao rede, _ZN10QUdpSocket13writeDatagramEPKcxRK12QHostAddresst
    funcao rede, _ZN10QUdpSocketC1EP7QObject
    funcao rede, _ZN10QUdpSocketD1Ev
    funcao rede, _ZN12QHostAddress10setAddressERK7QString
    funcao rede, _ZN12QHostAddressC1ERK7QString
    funcao rede, _ZN12QHostAddressC1ERKS_
    funcao rede, _ZN12QHostAddressC1Ev
    funcao rede, _ZN12QHostAddressD1Ev
    funcao rede, _ZN15QAbstractSocket13connectToHostERK12QHostAddresst6QFlagsIN13QIODeviceBase12OpenModeFlagEE
    funcao rede, _ZN15QAbstractSocket13connectToHostERK7QStringt6QFlagsIN13QIODeviceBase12OpenModeFlagEENS_20NetworkLayerProtocolE
    funcao rede, _ZN15QAbstractSocket16waitForConnectedEi
    funcao rede, _ZN15QAbstractSocket16waitForReadyReadEi
    funcao rede, _ZN15QAbstractSocket18disconnectFromHostEv
    funcao rede, _ZN15QAbstractSocket19waitForBytesWrittenEi
    funcao rede, _ZN15QAbstractSocket19waitForDisconnectedEi
    funcao rede, _ZN15QAbstractSocket5abortEv
    funcao rede, _ZN15QAbstractSocket5flushEv
    funcao rede, _ZN17QNetworkInterface12allAddressesEv
    funcao rede, _ZN17QNetworkInterface13allInterfacesEv
    funcao rede, _ZN17QNetworkInterfaceC1ERKS_
    funcao rede, _ZN17QNetworkInterfaceD1Ev
    funcao rede, _ZN20QNetworkAddressEntryC1ERKS_
    funcao rede, _ZN20QNetworkAddressEntryD1Ev
    funcao rede, _ZN9QHostInfo13localHostNameEv
    funcao rede, _ZNK12QHostAddress10isLoopbackEv
    funcao rede, _ZNK12QHostAddress11isLinkLocalEv
    funcao rede, _ZNK12QHostAddress13toIPv4AddressEPb
    funcao rede, _ZNK12QHostAddress20isUniqueLocalUnicastEv
    funcao rede, _ZNK12QHostAddress6isNullEv
    funcao rede, _ZNK12QHostAddress8protocolEv
    funcao rede, _ZNK12QHostAddress8toStringEv
    funcao rede, _ZNK12QHostAddresseqERKS_
    funcao rede, _ZNK15QAbstractSocket12bytesToWriteEv
    funcao rede, _ZNK15QAbstractSocket14bytesAvailableEv
    funcao rede, _ZNK15QAbstractSocket5errorEv
    funcao rede, _ZNK15QAbstractSocket5stateEv
    funcao rede, _ZNK17QNetworkInterface14addressEntriesEv
    funcao rede, _ZNK17QNetworkInterface15hardwareAddressEv
    funcao rede, _ZNK17QNetworkInterface5flagsEv
    funcao rede, _ZNK20QNetworkAddressEntry2ipEv

    funcao impressao, _ZN12QPrintDialog4execEv
    funcao impressao, _ZN12QPrintDialogC1EP8QPrinterP7QWidget
    funcao impressao, _ZN12QPrintDialogD1Ev
    funcao impressao, _ZN12QPrinterInfo11printerInfoERK7QString
    funcao impressao, _ZN12QPrinterInfo21availablePrinterNamesEv
    funcao impressao, _ZN12QPrinterInfoD1Ev
    funcao impressao, _ZN19QPrintPreviewWidget10fitToWidthEv
    funcao impressao, _ZN19QPrintPreviewWidget14setCurrentPageEi
    funcao impressao, _ZN19QPrintPreviewWidget6zoomInEd
    funcao impressao, _ZN19QPrintPreviewWidget7zoomOutEd
    funcao impressao, _ZN19QPrintPreviewWidget9fitInViewEv
    funcao impressao, _ZN19QPrintPreviewWidgetC1EP8QPrinterP7QWidget6QFlagsIN2Qt10WindowTypeEE
    funcao impressao, _ZN20QAbstractPrintDialog9setMinMaxEii
    funcao impressao, _ZN8QPrinter10setDocNameERK7QString
    funcao impressao, _ZN8QPrinter11setFullPageEb
    funcao impressao, _ZN8QPrinter12setCopyCountEi
    funcao impressao, _ZN8QPrinter14setPrinterNameERK7QString
    funcao impressao, _ZN8QPrinter9setDuplexENS_10DuplexModeE
    funcao impressao, _ZN8QPrinter9setFromToEii
    funcao impressao, _ZN8QPrinterC1ENS_11PrinterModeE
    funcao impressao, _ZN8QPrinterD1Ev
    funcao impressao, _ZNK12QPrinterInfo20supportedDuplexModesEv
    funcao impressao, _ZNK12QPrinterInfo6isNullEv
    funcao impressao, _ZNK19QPrintPreviewWidget11currentPageEv
    funcao impressao, _ZNK19QPrintPreviewWidget9pageCountEv
    funcao impressao, _ZNK8QPrinter10printRangeEv
    funcao impressao, _ZNK8QPrinter11printerNameEv
    funcao impressao, _ZNK8QPrinter14outputFileNameEv
    funcao impressao, _ZNK8QPrinter6duplexEv
    funcao impressao, _ZNK8QPrinter6toPageEv
    funcao impressao, _ZNK8QPrinter8fromPageEv
    funcao impressao, _ZNK8QPrinter9copyCountEv

    .section .note.GNU-stack, "", @progbits
