<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>Pagrex</name>
    <message id="add_pdfs">
        <source>Add PDFs</source>
        <translation>Add PDFs</translation>
    </message>
    <message id="error_busy">
        <source>Wait for the current task to finish, or cancel it, before adding files.</source>
        <translation>Wait for the current task to finish, or cancel it, before adding files.</translation>
    </message>
    <message id="error_not_pdf">
        <source>The file name does not end in .pdf.</source>
        <translation>The file name does not end in .pdf.</translation>
    </message>
    <message id="error_files_rejected">
        <source>Some files could not be added:
%s</source>
        <translation>Some files could not be added:
%s</translation>
    </message>
    <message id="error_files_more">
        <source>…and %d more</source>
        <translation>…and %d more</translation>
    </message>
    <message id="error_files_more_one">
        <source>…and 1 more</source>
        <translation>…and 1 more</translation>
    </message>
    <message id="error_folder_without_pdfs">
        <source>The folder holds no PDF files.</source>
        <translation>The folder holds no PDF files.</translation>
    </message>
    <message id="error_unreadable_pdf">
        <source>The file is not a readable PDF.</source>
        <translation>The file is not a readable PDF.</translation>
    </message>
    <message id="error_encrypted_pdf">
        <source>The PDF is encrypted. Remove its protection before flattening it.</source>
        <translation>The PDF is encrypted. Remove its protection before flattening it.</translation>
    </message>
    <message id="error_empty_pdf">
        <source>The PDF has no pages.</source>
        <translation>The PDF has no pages.</translation>
    </message>
    <message id="error_too_many_pages">
        <source>The PDF has more than 100,000 pages. Split it into smaller files to flatten it.</source>
        <translation>The PDF has more than 100,000 pages. Split it into smaller files to flatten it.</translation>
    </message>
    <message id="error_unsafe_suffix">
        <source>The suffix must contain text and cannot contain a slash or a colon.</source>
        <translation>The suffix must contain text and cannot contain a slash or a colon.</translation>
    </message>
    <message id="error_output_matches_input">
        <source>The output file would replace the source PDF.</source>
        <translation>The output file would replace the source PDF.</translation>
    </message>
    <message id="error_output_exists">
        <source>The output file already exists. Choose another suffix.</source>
        <translation>The output file already exists. Choose another suffix.</translation>
    </message>
    <message id="error_cancelled">
        <source>The operation was cancelled.</source>
        <translation>The operation was cancelled.</translation>
    </message>
    <message id="error_processing_pdf">
        <source>The PDF could not be flattened.</source>
        <translation>The PDF could not be flattened.</translation>
    </message>
    <message id="error_page_too_large">
        <source>Page %d is too large to flatten at this quality. Try a lower quality.</source>
        <translation>Page %d is too large to flatten at this quality. Try a lower quality.</translation>
    </message>
    <message id="error_cannot_create_output">
        <source>Pagrex cannot write to the file's folder, so the output could not be created.</source>
        <translation>Pagrex cannot write to the file's folder, so the output could not be created.</translation>
    </message>
    <message id="error_renderer_stopped">
        <source>The PDF stopped the renderer on page %d.</source>
        <translation>The PDF stopped the renderer on page %d.</translation>
    </message>
    <message id="error_renderer_stopped_opening">
        <source>The PDF stopped the renderer before its first page.</source>
        <translation>The PDF stopped the renderer before its first page.</translation>
    </message>
    <message id="error_estimate_failed">
        <source>Some files could not be estimated. Their rows show why.</source>
        <translation>Some files could not be estimated. Their rows show why.</translation>
    </message>
    <message id="error_flatten_failed">
        <source>Some files could not be flattened. Their rows show why.</source>
        <translation>Some files could not be flattened. Their rows show why.</translation>
    </message>
    <message id="error_settings_not_saved">
        <source>Pagrex cannot save its settings in %s. Your changes apply until Pagrex quits.</source>
        <translation>Pagrex cannot save its settings in %s. Your changes apply until Pagrex quits.</translation>
    </message>
    <message id="error_cannot_open_folder">
        <source>No file manager could show the folder %s.</source>
        <translation>No file manager could show the folder %s.</translation>
    </message>
    <message id="error_cannot_open_link">
        <source>No web browser could open %s. Copy the address into a browser to go there.</source>
        <translation>No web browser could open %s. Copy the address into a browser to go there.</translation>
    </message>
    <message id="settings_title">
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message id="send_feedback">
        <source>Send Feedback</source>
        <translation>Send Feedback</translation>
    </message>
    <message id="menu_add_pdfs">
        <source>Add PDFs…</source>
        <translation>Add PDFs…</translation>
    </message>
    <message id="menu_file">
        <source>File</source>
        <translation>File</translation>
    </message>
    <message id="menu_edit">
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message id="menu_help">
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message id="quit">
        <source>Quit</source>
        <translation>Quit</translation>
    </message>
    <message id="show_window">
        <source>Show Window</source>
        <translation>Show Window</translation>
    </message>
    <message id="queue_title">
        <source>Flatten PDFs</source>
        <translation>Flatten PDFs</translation>
    </message>
    <message id="appearance_cycle_help">
        <source>Switch between the system, light and dark appearance</source>
        <translation>Switch between the system, light and dark appearance</translation>
    </message>
    <message id="language_title">
        <source>Language</source>
        <translation>Language</translation>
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
        <translation>Keep on Top</translation>
    </message>
    <message id="keep_on_top_help">
        <source>Keep the window above other windows</source>
        <translation>Keep the window above other windows</translation>
    </message>
    <message id="clear_list">
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message id="quality_title">
        <source>Quality</source>
        <translation>Quality</translation>
    </message>
    <message id="quality_high">
        <source>High</source>
        <translation>High</translation>
    </message>
    <message id="quality_balanced">
        <source>Balanced</source>
        <translation>Balanced</translation>
    </message>
    <message id="quality_compact">
        <source>Compact</source>
        <translation>Compact</translation>
    </message>
    <message id="quality_detail_high">
        <source>300 dpi: the sharpest pages, the largest files</source>
        <translation>300 dpi: the sharpest pages, the largest files</translation>
    </message>
    <message id="quality_detail_balanced">
        <source>200 dpi: sharp pages at a moderate size</source>
        <translation>200 dpi: sharp pages at a moderate size</translation>
    </message>
    <message id="quality_detail_compact">
        <source>150 dpi: the smallest files, for reading on screen</source>
        <translation>150 dpi: the smallest files, for reading on screen</translation>
    </message>
    <message id="colour_mode_title">
        <source>Colours</source>
        <translation>Colours</translation>
    </message>
    <message id="colour_mode_colour">
        <source>Colour</source>
        <translation>Colour</translation>
    </message>
    <message id="colour_mode_grey">
        <source>Grey</source>
        <translation>Grey</translation>
    </message>
    <message id="colour_mode_bw">
        <source>Black &amp; white</source>
        <translation>Black &amp; white</translation>
    </message>
    <message id="colour_mode_detail_colour">
        <source>The page's own colours</source>
        <translation>The page's own colours</translation>
    </message>
    <message id="colour_mode_detail_grey">
        <source>One grey channel: smaller files, colours as shades of grey</source>
        <translation>One grey channel: smaller files, colours as shades of grey</translation>
    </message>
    <message id="colour_mode_detail_bw">
        <source>One bit a pixel at 300 dpi or more: the smallest files, for text and forms</source>
        <translation>One bit a pixel at 300 dpi or more: the smallest files, for text and forms</translation>
    </message>
    <message id="error_title">
        <source>Something Went Wrong</source>
        <translation>Something Went Wrong</translation>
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
        <translation>Output</translation>
    </message>
    <message id="estimated_output">
        <source>Estimated output</source>
        <translation>Estimated output</translation>
    </message>
    <message id="drop_title">
        <source>Drop area for PDF files</source>
        <translation>Drop area for PDF files</translation>
    </message>
    <message id="drop_description">
        <source>Drop PDF files here or use Add PDFs. Each page becomes a picture in a new PDF beside the original.</source>
        <translation>Drop PDF files here or use Add PDFs. Each page becomes a picture in a new PDF beside the original.</translation>
    </message>
    <message id="empty_title">
        <source>No PDFs in the queue</source>
        <translation>No PDFs in the queue</translation>
    </message>
    <message id="drop_release">
        <source>Release to add the PDFs</source>
        <translation>Release to add the PDFs</translation>
    </message>
    <message id="page">
        <source>page</source>
        <translation>page</translation>
    </message>
    <message id="pages">
        <source>pages</source>
        <translation>pages</translation>
    </message>
    <message id="status_saved">
        <source>Saved</source>
        <translation>Saved</translation>
    </message>
    <message id="status_failed">
        <source>Failed</source>
        <translation>Failed</translation>
    </message>
    <message id="status_ready">
        <source>Ready</source>
        <translation>Ready</translation>
    </message>
    <message id="status_estimating">
        <source>Estimating</source>
        <translation>Estimating</translation>
    </message>
    <message id="status_processing">
        <source>Flattening</source>
        <translation>Flattening</translation>
    </message>
    <message id="page_progress">
        <source>Page progress</source>
        <translation>Page progress</translation>
    </message>
    <message id="page_progress_value">
        <source>%d of %d pages</source>
        <translation>%d of %d pages</translation>
    </message>
    <message id="show_in_finder">
        <source>Show in Folder</source>
        <translation>Show in Folder</translation>
    </message>
    <message id="remove_file">
        <source>Remove</source>
        <translation>Remove</translation>
    </message>
    <message id="footer_adding_one">
        <source>Adding %d file…</source>
        <translation>Adding %d file…</translation>
    </message>
    <message id="footer_adding">
        <source>Adding %d files…</source>
        <translation>Adding %d files…</translation>
    </message>
    <message id="remove_named_file">
        <source>Remove %s</source>
        <translation>Remove %s</translation>
    </message>
    <message id="show_named_in_folder">
        <source>Show %s in Folder</source>
        <translation>Show %s in Folder</translation>
    </message>
    <message id="queue_list">
        <source>Queued files</source>
        <translation>Queued files</translation>
    </message>
    <message id="footer_cancelling">
        <source>Cancelling…</source>
        <translation>Cancelling…</translation>
    </message>
    <message id="footer_estimating">
        <source>Estimating sizes…</source>
        <translation>Estimating sizes…</translation>
    </message>
    <message id="footer_processing">
        <source>Flattening…</source>
        <translation>Flattening…</translation>
    </message>
    <message id="footer_empty">
        <source>Add PDFs to get started</source>
        <translation>Add PDFs to get started</translation>
    </message>
    <message id="footer_complete_one">
        <source>%d file flattened</source>
        <translation>%d file flattened</translation>
    </message>
    <message id="footer_complete">
        <source>%d files flattened</source>
        <translation>%d files flattened</translation>
    </message>
    <message id="footer_ready_one">
        <source>%d file to flatten</source>
        <translation>%d file to flatten</translation>
    </message>
    <message id="footer_ready">
        <source>%d files to flatten</source>
        <translation>%d files to flatten</translation>
    </message>
    <message id="input_total">
        <source>Source size</source>
        <translation>Source size</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="cancelling">
        <source>Cancelling…</source>
        <translation>Cancelling…</translation>
    </message>
    <message id="estimate_size">
        <source>Estimate Size</source>
        <translation>Estimate Size</translation>
    </message>
    <message id="flatten_one">
        <source>Flatten</source>
        <translation>Flatten</translation>
    </message>
    <message id="flatten_many">
        <source>Flatten %d Files</source>
        <translation>Flatten %d Files</translation>
    </message>
    <message id="back_to_queue">
        <source>Back to Queue</source>
        <translation>Back to Queue</translation>
    </message>
    <message id="settings_subtitle">
        <source>Appearance, output and version</source>
        <translation>Appearance, output and version</translation>
    </message>
    <message id="settings_general">
        <source>General</source>
        <translation>General</translation>
    </message>
    <message id="appearance_title">
        <source>Appearance</source>
        <translation>Appearance</translation>
    </message>
    <message id="appearance_system">
        <source>System</source>
        <translation>System</translation>
    </message>
    <message id="appearance_light">
        <source>Light</source>
        <translation>Light</translation>
    </message>
    <message id="appearance_dark">
        <source>Dark</source>
        <translation>Dark</translation>
    </message>
    <message id="keep_on_top_detail">
        <source>The window stays above other windows</source>
        <translation>The window stays above other windows</translation>
    </message>
    <message id="settings_output">
        <source>Output</source>
        <translation>Output</translation>
    </message>
    <message id="suffix">
        <source>Suffix</source>
        <translation>Suffix</translation>
    </message>
    <message id="suffix_detail">
        <source>Added to the name of each flattened file</source>
        <translation>Added to the name of each flattened file</translation>
    </message>
    <message id="searchable_text">
        <source>Searchable text</source>
        <translation>Searchable text</translation>
    </message>
    <message id="searchable_text_detail">
        <source>Reads the words on each page so they can be found (slow)</source>
        <translation>Reads the words on each page so they can be found (slow)</translation>
    </message>
    <message id="recognition_languages">
        <source>Languages</source>
        <translation>Languages</translation>
    </message>
    <message id="recognition_languages_detail">
        <source>The languages the pages are read in</source>
        <translation>The languages the pages are read in</translation>
    </message>
    <message id="recognition_languages_title">
        <source>Recognition languages</source>
        <translation>Recognition languages</translation>
    </message>
    <message id="recognition_languages_named">
        <source>Recognition languages: %s</source>
        <translation>Recognition languages: %s</translation>
    </message>
    <message id="recognition_languages_more">
        <source>For other languages, install their Tesseract packs (tesseract-ocr-deu for German)</source>
        <translation>For other languages, install their Tesseract packs (tesseract-ocr-deu for German)</translation>
    </message>
    <message id="recognition_variant_sim">
        <source>Simplified</source>
        <translation>Simplified</translation>
    </message>
    <message id="recognition_variant_tra">
        <source>Traditional</source>
        <translation>Traditional</translation>
    </message>
    <message id="recognition_variant_vert">
        <source>vertical</source>
        <translation>vertical</translation>
    </message>
    <message id="recognition_variant_latn">
        <source>Latin script</source>
        <translation>Latin script</translation>
    </message>
    <message id="recognition_variant_cyrl">
        <source>Cyrillic script</source>
        <translation>Cyrillic script</translation>
    </message>
    <message id="recognition_variant_latf">
        <source>Fraktur</source>
        <translation>Fraktur</translation>
    </message>
    <message id="recognition_variant_old">
        <source>historical</source>
        <translation>historical</translation>
    </message>
    <message id="settings_about">
        <source>About</source>
        <translation>About</translation>
    </message>
    <message id="version_title">
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message id="feedback_footer">
        <source>Opens the feedback page in your browser</source>
        <translation>Opens the feedback page in your browser</translation>
    </message>
</context>
</TS>
