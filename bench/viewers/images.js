// Prints, for each of the first N pages of a PDF, pdf.js's decoding of every picture drawn
// there: page, width, height and an MD5 of the pixels. pdf.js decodes JPEG itself in Node.
//   node images.js PDF [N]
const pdfjs = require('pdfjs-dist/legacy/build/pdf.js');
const crypto = require('crypto');
const fs = require('fs');

(async () => {
  const data = new Uint8Array(fs.readFileSync(process.argv[2]));
  const doc = await pdfjs.getDocument({data, verbosity: 0, isEvalSupported: false}).promise;
  const pages = Math.min(doc.numPages, Number(process.argv[3] || 10));
  for (let number = 1; number <= pages; number++) {
    const page = await doc.getPage(number);
    const operators = await page.getOperatorList();
    for (let i = 0; i < operators.fnArray.length; i++) {
      if (operators.fnArray[i] !== pdfjs.OPS.paintImageXObject)
        continue;
      const image = await new Promise(resolve => page.objs.get(operators.argsArray[i][0], resolve));
      const digest = crypto.createHash('md5').update(Buffer.from(image.data)).digest('hex');
      console.log(number, image.width, image.height, digest);
    }
  }
})().catch(error => {
  console.error(`pdf.js: ${error.message}`);
  process.exit(1);
});
