<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT" sourcelanguage="en_US">
<context>
    <name>Pagrex</name>
    <message id="add_pdfs">
        <source>Add PDFs</source>
        <translation>Aggiungi PDF</translation>
    </message>
    <message id="error_busy">
        <source>Wait for the current task to finish, or cancel it, before adding files.</source>
        <translation>Attendi la fine dell'operazione in corso, oppure annullala, prima di aggiungere file.</translation>
    </message>
    <message id="error_not_pdf">
        <source>The file name does not end in .pdf.</source>
        <translation>Il nome del file non termina con .pdf.</translation>
    </message>
    <message id="error_files_rejected">
        <source>Some files could not be added:
%s</source>
        <translation>Alcuni file non sono stati aggiunti:
%s</translation>
    </message>
    <message id="error_files_more">
        <source>…and %d more</source>
        <translation>…e altri %d</translation>
    </message>
    <message id="error_files_more_one">
        <source>…and 1 more</source>
        <translation>…e un altro</translation>
    </message>
    <message id="error_folder_without_pdfs">
        <source>The folder holds no PDF files.</source>
        <translation>La cartella non contiene file PDF.</translation>
    </message>
    <message id="error_unreadable_pdf">
        <source>The file is not a readable PDF.</source>
        <translation>Il file non è un PDF leggibile.</translation>
    </message>
    <message id="error_encrypted_pdf">
        <source>The PDF is encrypted. Remove its protection before flattening it.</source>
        <translation>Il PDF è cifrato. Rimuovi la protezione prima di appiattirlo.</translation>
    </message>
    <message id="error_empty_pdf">
        <source>The PDF has no pages.</source>
        <translation>Il PDF non ha pagine.</translation>
    </message>
    <message id="error_too_many_pages">
        <source>The PDF has more than 100,000 pages. Split it into smaller files to flatten it.</source>
        <translation>Il PDF ha più di 100.000 pagine. Dividilo in file più piccoli per appiattirlo.</translation>
    </message>
    <message id="error_unsafe_suffix">
        <source>The suffix must contain text and cannot contain a slash or a colon.</source>
        <translation>Il suffisso deve contenere del testo e non può contenere barre né due punti.</translation>
    </message>
    <message id="error_output_matches_input">
        <source>The output file would replace the source PDF.</source>
        <translation>Il file prodotto sostituirebbe il PDF di origine.</translation>
    </message>
    <message id="error_output_exists">
        <source>The output file already exists. Choose another suffix.</source>
        <translation>Il file prodotto esiste già. Scegli un altro suffisso.</translation>
    </message>
    <message id="error_cancelled">
        <source>The operation was cancelled.</source>
        <translation>L'operazione è stata annullata.</translation>
    </message>
    <message id="error_processing_pdf">
        <source>The PDF could not be flattened.</source>
        <translation>Non è stato possibile appiattire il PDF.</translation>
    </message>
    <message id="error_page_too_large">
        <source>Page %d is too large to flatten at this quality. Try a lower quality.</source>
        <translation>La pagina %d è troppo grande per essere appiattita con questa qualità. Prova una qualità più bassa.</translation>
    </message>
    <message id="error_cannot_create_output">
        <source>Pagrex cannot write to the file's folder, so the output could not be created.</source>
        <translation>Pagrex non può scrivere nella cartella del file, quindi non ha potuto creare il file prodotto.</translation>
    </message>
    <message id="error_renderer_stopped">
        <source>The PDF stopped the renderer on page %d.</source>
        <translation>Il PDF ha arrestato il motore di rendering alla pagina %d.</translation>
    </message>
    <message id="error_renderer_stopped_opening">
        <source>The PDF stopped the renderer before its first page.</source>
        <translation>Il PDF ha arrestato il motore di rendering prima della prima pagina.</translation>
    </message>
    <message id="error_estimate_failed">
        <source>Some files could not be estimated. Their rows show why.</source>
        <translation>Non è stato possibile stimare alcuni file. Le loro righe indicano il motivo.</translation>
    </message>
    <message id="error_flatten_failed">
        <source>Some files could not be flattened. Their rows show why.</source>
        <translation>Non è stato possibile appiattire alcuni file. Le loro righe indicano il motivo.</translation>
    </message>
    <message id="error_settings_not_saved">
        <source>Pagrex cannot save its settings in %s. Your changes apply until Pagrex quits.</source>
        <translation>Pagrex non riesce a salvare le impostazioni in %s. Le modifiche valgono fino alla chiusura di Pagrex.</translation>
    </message>
    <message id="error_cannot_open_folder">
        <source>No file manager could show the folder %s.</source>
        <translation>Nessun gestore di file ha potuto mostrare la cartella %s.</translation>
    </message>
    <message id="error_cannot_open_link">
        <source>No web browser could open %s. Copy the address into a browser to go there.</source>
        <translation>Nessun browser ha potuto aprire %s. Copia l'indirizzo in un browser per raggiungerlo.</translation>
    </message>
    <message id="settings_title">
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message id="send_feedback">
        <source>Send Feedback</source>
        <translation>Invia un commento</translation>
    </message>
    <message id="menu_add_pdfs">
        <source>Add PDFs…</source>
        <translation>Aggiungi PDF…</translation>
    </message>
    <message id="menu_file">
        <source>File</source>
        <translation>File</translation>
    </message>
    <message id="menu_edit">
        <source>Edit</source>
        <translation>Modifica</translation>
    </message>
    <message id="menu_help">
        <source>Help</source>
        <translation>Aiuto</translation>
    </message>
    <message id="quit">
        <source>Quit</source>
        <translation>Esci</translation>
    </message>
    <message id="show_window">
        <source>Show Window</source>
        <translation>Mostra finestra</translation>
    </message>
    <message id="queue_title">
        <source>Flatten PDFs</source>
        <translation>Appiattisci PDF</translation>
    </message>
    <message id="appearance_cycle_help">
        <source>Switch between the system, light and dark appearance</source>
        <translation>Passa dall'aspetto di sistema a quello chiaro o scuro</translation>
    </message>
    <message id="language_title">
        <source>Language</source>
        <translation>Lingua</translation>
    </message>
    <message id="language_english">
        <source>English</source>
        <translation>English</translation>
    </message>
    <message id="language_italian">
        <source>Italiano</source>
        <translation>Italiano</translation>
    </message>
    <message id="keep_on_top">
        <source>Keep on Top</source>
        <translation>Sempre in primo piano</translation>
    </message>
    <message id="keep_on_top_help">
        <source>Keep the window above other windows</source>
        <translation>Tieni la finestra sopra le altre finestre</translation>
    </message>
    <message id="clear_list">
        <source>Clear</source>
        <translation>Svuota</translation>
    </message>
    <message id="quality_title">
        <source>Quality</source>
        <translation>Qualità</translation>
    </message>
    <message id="quality_high">
        <source>High</source>
        <translation>Alta</translation>
    </message>
    <message id="quality_balanced">
        <source>Balanced</source>
        <translation>Bilanciata</translation>
    </message>
    <message id="quality_compact">
        <source>Compact</source>
        <translation>Compatta</translation>
    </message>
    <message id="quality_detail_high">
        <source>300 dpi: the sharpest pages, the largest files</source>
        <translation>300 dpi: pagine più nitide, file più grandi</translation>
    </message>
    <message id="quality_detail_balanced">
        <source>200 dpi: sharp pages at a moderate size</source>
        <translation>200 dpi: pagine nitide con dimensioni contenute</translation>
    </message>
    <message id="quality_detail_compact">
        <source>150 dpi: the smallest files, for reading on screen</source>
        <translation>150 dpi: file più piccoli, per la lettura a schermo</translation>
    </message>
    <message id="colour_mode_title">
        <source>Colours</source>
        <translation>Colori</translation>
    </message>
    <message id="colour_mode_colour">
        <source>Colour</source>
        <translation>Colore</translation>
    </message>
    <message id="colour_mode_grey">
        <source>Grey</source>
        <translation>Grigi</translation>
    </message>
    <message id="colour_mode_bw">
        <source>Black &amp; white</source>
        <translation>Bianco e nero</translation>
    </message>
    <message id="colour_mode_detail_colour">
        <source>The page's own colours</source>
        <translation>I colori della pagina</translation>
    </message>
    <message id="colour_mode_detail_grey">
        <source>One grey channel: smaller files, colours as shades of grey</source>
        <translation>Un solo canale di grigio: file più piccoli, colori in toni di grigio</translation>
    </message>
    <message id="colour_mode_detail_bw">
        <source>One bit a pixel at 300 dpi or more: the smallest files, for text and forms</source>
        <translation>Un bit per pixel ad almeno 300 dpi: i file più piccoli, per testi e moduli</translation>
    </message>
    <message id="error_title">
        <source>Something Went Wrong</source>
        <translation>Si è verificato un problema</translation>
    </message>
    <message id="ok">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="file_column">
        <source>File</source>
        <translation>File</translation>
    </message>
    <message id="output_column">
        <source>Output</source>
        <translation>Risultato</translation>
    </message>
    <message id="estimated_output">
        <source>Estimated output</source>
        <translation>Risultato stimato</translation>
    </message>
    <message id="drop_title">
        <source>Drop area for PDF files</source>
        <translation>Area di rilascio dei file PDF</translation>
    </message>
    <message id="drop_description">
        <source>Drop PDF files here or use Add PDFs. Each page becomes a picture in a new PDF beside the original.</source>
        <translation>Trascina qui i file PDF o usa Aggiungi PDF. Ogni pagina diventa un'immagine in un nuovo PDF accanto all'originale.</translation>
    </message>
    <message id="empty_title">
        <source>No PDFs in the queue</source>
        <translation>Nessun PDF in coda</translation>
    </message>
    <message id="drop_release">
        <source>Release to add the PDFs</source>
        <translation>Rilascia per aggiungere i PDF</translation>
    </message>
    <message id="page">
        <source>page</source>
        <translation>pagina</translation>
    </message>
    <message id="pages">
        <source>pages</source>
        <translation>pagine</translation>
    </message>
    <message id="status_saved">
        <source>Saved</source>
        <translation>Salvato</translation>
    </message>
    <message id="status_failed">
        <source>Failed</source>
        <translation>Non riuscito</translation>
    </message>
    <message id="status_ready">
        <source>Ready</source>
        <translation>Pronto</translation>
    </message>
    <message id="status_estimating">
        <source>Estimating</source>
        <translation>Stimando</translation>
    </message>
    <message id="status_processing">
        <source>Flattening</source>
        <translation>In corso</translation>
    </message>
    <message id="page_progress">
        <source>Page progress</source>
        <translation>Avanzamento delle pagine</translation>
    </message>
    <message id="page_progress_value">
        <source>%d of %d pages</source>
        <translation>%d di %d pagine</translation>
    </message>
    <message id="show_in_finder">
        <source>Show in Folder</source>
        <translation>Mostra nella cartella</translation>
    </message>
    <message id="remove_file">
        <source>Remove</source>
        <translation>Rimuovi</translation>
    </message>
    <message id="footer_adding_one">
        <source>Adding %d file…</source>
        <translation>Aggiunta di %d file…</translation>
    </message>
    <message id="footer_adding">
        <source>Adding %d files…</source>
        <translation>Aggiunta di %d file…</translation>
    </message>
    <message id="remove_named_file">
        <source>Remove %s</source>
        <translation>Rimuovi %s</translation>
    </message>
    <message id="show_named_in_folder">
        <source>Show %s in Folder</source>
        <translation>Mostra %s nella cartella</translation>
    </message>
    <message id="queue_list">
        <source>Queued files</source>
        <translation>File in coda</translation>
    </message>
    <message id="footer_cancelling">
        <source>Cancelling…</source>
        <translation>Annullamento in corso…</translation>
    </message>
    <message id="footer_estimating">
        <source>Estimating sizes…</source>
        <translation>Stima delle dimensioni in corso…</translation>
    </message>
    <message id="footer_processing">
        <source>Flattening…</source>
        <translation>Appiattimento in corso…</translation>
    </message>
    <message id="footer_empty">
        <source>Add PDFs to get started</source>
        <translation>Aggiungi dei PDF per iniziare</translation>
    </message>
    <message id="footer_complete_one">
        <source>%d file flattened</source>
        <translation>%d file appiattito</translation>
    </message>
    <message id="footer_complete">
        <source>%d files flattened</source>
        <translation>%d file appiattiti</translation>
    </message>
    <message id="footer_ready_one">
        <source>%d file to flatten</source>
        <translation>%d file da appiattire</translation>
    </message>
    <message id="footer_ready">
        <source>%d files to flatten</source>
        <translation>%d file da appiattire</translation>
    </message>
    <message id="input_total">
        <source>Source size</source>
        <translation>Dimensione originale</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message id="cancelling">
        <source>Cancelling…</source>
        <translation>Annullamento…</translation>
    </message>
    <message id="estimate_size">
        <source>Estimate Size</source>
        <translation>Stima dimensioni</translation>
    </message>
    <message id="flatten_one">
        <source>Flatten</source>
        <translation>Appiattisci</translation>
    </message>
    <message id="flatten_many">
        <source>Flatten %d Files</source>
        <translation>Appiattisci %d file</translation>
    </message>
    <message id="back_to_queue">
        <source>Back to Queue</source>
        <translation>Torna alla coda</translation>
    </message>
    <message id="settings_subtitle">
        <source>Appearance, output and version</source>
        <translation>Aspetto, file prodotti e versione</translation>
    </message>
    <message id="settings_general">
        <source>General</source>
        <translation>Generali</translation>
    </message>
    <message id="appearance_title">
        <source>Appearance</source>
        <translation>Aspetto</translation>
    </message>
    <message id="appearance_system">
        <source>System</source>
        <translation>Sistema</translation>
    </message>
    <message id="appearance_light">
        <source>Light</source>
        <translation>Chiaro</translation>
    </message>
    <message id="appearance_dark">
        <source>Dark</source>
        <translation>Scuro</translation>
    </message>
    <message id="keep_on_top_detail">
        <source>The window stays above other windows</source>
        <translation>La finestra resta sopra le altre finestre</translation>
    </message>
    <message id="settings_output">
        <source>Output</source>
        <translation>File prodotti</translation>
    </message>
    <message id="suffix">
        <source>Suffix</source>
        <translation>Suffisso</translation>
    </message>
    <message id="suffix_detail">
        <source>Added to the name of each flattened file</source>
        <translation>Aggiunto al nome di ogni file appiattito</translation>
    </message>
    <message id="searchable_text">
        <source>Searchable text</source>
        <translation>Testo ricercabile</translation>
    </message>
    <message id="searchable_text_detail">
        <source>Reads the words on each page so they can be found (slow)</source>
        <translation>Legge le parole di ogni pagina per poterle cercare (lento)</translation>
    </message>
    <message id="recognition_languages">
        <source>Languages</source>
        <translation>Lingue</translation>
    </message>
    <message id="recognition_languages_detail">
        <source>The languages the pages are read in</source>
        <translation>Le lingue in cui leggere le pagine</translation>
    </message>
    <message id="recognition_languages_title">
        <source>Recognition languages</source>
        <translation>Lingue di riconoscimento</translation>
    </message>
    <message id="recognition_languages_named">
        <source>Recognition languages: %s</source>
        <translation>Lingue di riconoscimento: %s</translation>
    </message>
    <message id="recognition_languages_more">
        <source>For other languages, install their Tesseract packs (tesseract-ocr-deu for German)</source>
        <translation>Per altre lingue, installa i loro pacchetti di Tesseract (tesseract-ocr-deu per il tedesco)</translation>
    </message>
    <message id="recognition_variant_sim">
        <source>Simplified</source>
        <translation>semplificato</translation>
    </message>
    <message id="recognition_variant_tra">
        <source>Traditional</source>
        <translation>tradizionale</translation>
    </message>
    <message id="recognition_variant_vert">
        <source>vertical</source>
        <translation>verticale</translation>
    </message>
    <message id="recognition_variant_latn">
        <source>Latin script</source>
        <translation>alfabeto latino</translation>
    </message>
    <message id="recognition_variant_cyrl">
        <source>Cyrillic script</source>
        <translation>alfabeto cirillico</translation>
    </message>
    <message id="recognition_variant_latf">
        <source>Fraktur</source>
        <translation>Fraktur</translation>
    </message>
    <message id="recognition_variant_old">
        <source>historical</source>
        <translation>antico</translation>
    </message>
    <message id="settings_about">
        <source>About</source>
        <translation>Informazioni</translation>
    </message>
    <message id="version_title">
        <source>Version</source>
        <translation>Versione</translation>
    </message>
    <message id="feedback_footer">
        <source>Opens the feedback page in your browser</source>
        <translation>Apre la pagina dei commenti nel browser</translation>
    </message>
</context>
</TS>
